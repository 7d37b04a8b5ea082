// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/media_backend.h"

#include "system/midi_loudness.h"
#include "system/source_gate.h"
#include "system/whole_sound.h"

#include <gst/gst.h>

#include <mutex>
#include <thread>

namespace vecernice {

namespace {

// Every element added to any bin: the players' pipelines are Qt's, and this
// is where their decoders and sinks can be reached.
gboolean ElementAdded(GSignalInvocationHint*, guint count, const GValue* values, gpointer) {
    if (count < 2)
        return TRUE;
    auto* const element = GST_ELEMENT(g_value_get_object(&values[1]));
    TuneMidiDecoder(element);
    KeepWholeSound(element);
    HoldSourceAtGate(element);
    return TRUE;
}

void Start() {
    gst_init(nullptr, nullptr);
    const auto added = g_signal_lookup("element-added", GST_TYPE_BIN);
    g_signal_add_emission_hook(added, 0, ElementAdded, nullptr, nullptr);
}

std::once_flag started;

// Joined when the module goes, so that a program ending during the plug-in
// scan never leaves it running while the libraries are torn down.
struct WarmUpThread {
    std::thread thread;
    ~WarmUpThread() {
        if (thread.joinable())
            thread.join();
    }
} warmUp;

} // namespace

void StartMediaBackend() {
    std::call_once(started, Start);
}

void WarmUpMediaBackend() {
    // Asked from the user-interface thread only.
    if (!warmUp.thread.joinable())
        warmUp.thread = std::thread(StartMediaBackend);
}

} // namespace vecernice
