// SPDX-License-Identifier: GPL-3.0-or-later
// A source made while a player loads sends nothing before the load returns;
// other sources are never held.
#include "system/source_gate.h"

#include <gtest/gtest.h>

#include <gst/gst.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <thread>

// GLib keeps what its library constructor allocates for the life of the
// process.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libglib-2.0.so\n";
}

namespace vecernice {
namespace {

gboolean ElementAdded(GSignalInvocationHint*, guint count, const GValue* values, gpointer) {
    if (count >= 2)
        HoldSourceAtGate(GST_ELEMENT(g_value_get_object(&values[1])));
    return TRUE;
}

class SourceGateTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        gst_init(nullptr, nullptr);
        g_signal_add_emission_hook(g_signal_lookup("element-added", GST_TYPE_BIN), 0, ElementAdded,
                                   nullptr, nullptr);
    }
    static void TearDownTestSuite() { gst_deinit(); }

    void TearDown() override {
        if (pipeline_) {
            gst_element_set_state(pipeline_, GST_STATE_NULL);
            gst_object_unref(pipeline_);
        }
    }

    // Three buffers from a source that counts what it makes, to a sink that
    // counts what it gets.
    void Make() {
        pipeline_ = gst_parse_launch("fakesrc name=source num-buffers=3 signal-handoffs=true ! "
                                     "fakesink name=sink signal-handoffs=true sync=false",
                                     nullptr);
        ASSERT_NE(pipeline_, nullptr);
        Count("source", made_);
        Count("sink", received_);
    }

    void Count(const char* name, std::atomic<int>& counter) {
        GstElement* const element = gst_bin_get_by_name(GST_BIN(pipeline_), name);
        g_signal_connect(element, "handoff",
                         G_CALLBACK(+[](GstElement*, GstBuffer*, GstPad*, gpointer data) {
                             ++*static_cast<std::atomic<int>*>(data);
                         }),
                         &counter);
        gst_object_unref(element);
    }

    void Start() { gst_element_set_state(pipeline_, GST_STATE_PLAYING); }

    // The end of the stream, taken from the bus.
    bool Ended() {
        GstBus* const bus = gst_element_get_bus(pipeline_);
        GstMessage* const message = gst_bus_timed_pop_filtered(
            bus, 10 * GST_SECOND, GstMessageType(GST_MESSAGE_EOS | GST_MESSAGE_ERROR));
        const bool ended = message && GST_MESSAGE_TYPE(message) == GST_MESSAGE_EOS;
        if (message)
            gst_message_unref(message);
        gst_object_unref(bus);
        return ended;
    }

    GstElement* pipeline_ = nullptr;
    std::atomic<int> made_{0};
    std::atomic<int> received_{0};
};

TEST_F(SourceGateTest, ASourceMadeDuringALoadWaitsForItsEnd) {
    std::optional<SourceGate> gate(std::in_place);
    Make();
    Start();
    // The source has made its first buffer and waits with it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (gate->Waiting() == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    ASSERT_EQ(gate->Waiting(), 1) << made_.load() << " made, " << received_.load() << " received";
    EXPECT_EQ(made_.load(), 1);
    EXPECT_EQ(received_.load(), 0);

    gate.reset();
    EXPECT_TRUE(Ended());
    EXPECT_EQ(received_.load(), 3);
}

TEST_F(SourceGateTest, OtherSourcesAreNeverHeld) {
    Make();
    {
        // A load elsewhere does not hold a source made before it.
        const SourceGate gate;
        Start();
        EXPECT_TRUE(Ended());
    }
    EXPECT_EQ(received_.load(), 3);
}

TEST_F(SourceGateTest, TheLoadingThreadPassesItsOwnGate) {
    const SourceGate gate;
    Make();
    // Pulled from this thread, as a decoder may do while the pipeline starts.
    GstElement* const source = gst_bin_get_by_name(GST_BIN(pipeline_), "source");
    GstPad* const pad = gst_element_get_static_pad(source, "src");
    ASSERT_EQ(gst_element_set_state(source, GST_STATE_READY), GST_STATE_CHANGE_SUCCESS);
    ASSERT_TRUE(gst_pad_activate_mode(pad, GST_PAD_MODE_PULL, TRUE));
    GstBuffer* buffer = nullptr;
    EXPECT_EQ(gst_pad_get_range(pad, 0, 16, &buffer), GST_FLOW_OK);
    if (buffer)
        gst_buffer_unref(buffer);
    gst_pad_activate_mode(pad, GST_PAD_MODE_PULL, FALSE);
    gst_object_unref(pad);
    gst_object_unref(source);
}

} // namespace
} // namespace vecernice
