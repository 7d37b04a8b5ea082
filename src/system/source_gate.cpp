// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/source_gate.h"

#include "system/pad_watch.h"

#include <condition_variable>
#include <mutex>
#include <thread>

namespace vecernice {

struct SourceGateState {
    std::mutex mutex;
    std::condition_variable opened;
    bool open = false;
    int waiting = 0;
    std::thread::id owner = std::this_thread::get_id();
};

namespace {

// The gate of the load running on this thread, if any: elements are added on
// streaming threads too, which never have one.
thread_local std::shared_ptr<SourceGateState> current;

GstPadProbeReturn WaitForTheGate(GstPad*, GstPadProbeInfo*, gpointer data) {
    auto& gate = **static_cast<std::shared_ptr<SourceGateState>*>(data);
    // The loading thread itself never waits for its own gate.
    if (std::this_thread::get_id() != gate.owner) {
        std::unique_lock lock(gate.mutex);
        ++gate.waiting;
        gate.opened.wait(lock, [&] { return gate.open; });
        --gate.waiting;
    }
    return GST_PAD_PROBE_REMOVE;
}

} // namespace

SourceGate::SourceGate()
    : state_(std::make_shared<SourceGateState>()) {
    current = state_;
}

SourceGate::~SourceGate() {
    current.reset();
    {
        std::lock_guard lock(state_->mutex);
        state_->open = true;
    }
    state_->opened.notify_all();
}

int SourceGate::Waiting() const {
    std::lock_guard lock(state_->mutex);
    return state_->waiting;
}

void HoldSourceAtGate(GstElement* element) {
    if (!current || !GST_OBJECT_FLAG_IS_SET(element, GST_ELEMENT_FLAG_SOURCE))
        return;
    // No scheduling named: pushed buffers and pulled ranges alike, since the
    // decoders find their stream either way.
    WatchPad(element, "src",
             GstPadProbeType(GST_PAD_PROBE_TYPE_BUFFER | GST_PAD_PROBE_TYPE_BUFFER_LIST),
             WaitForTheGate, std::make_unique<std::shared_ptr<SourceGateState>>(current));
}

} // namespace vecernice
