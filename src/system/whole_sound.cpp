// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/whole_sound.h"

#include "system/pad_watch.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>

namespace vecernice {

namespace {

// When the sink says nothing of its buffers.
constexpr GstClockTime DefaultPadding = 250 * GST_MSECOND;
// Ahead of the sound: a sound server that starts playing before the first
// samples have reached it skips what it has missed (some 20 ms); it skips
// silence then, never the sound.
constexpr GstClockTime LeadInTime = 25 * GST_MSECOND;

/// One sink's stream: its format and where its sound ends.
struct Tail {
    gsize frameBytes = 0; // 0: not known, or a format whose silence is not all zero bytes
    int rate = 0;
    GstClockTime end = GST_CLOCK_TIME_NONE;
    GstClockTime padding = DefaultPadding;
    bool begun = false; // the stream's first samples have passed

    void Configure(GstCaps* caps) {
        frameBytes = 0;
        const GstStructure* const format = gst_caps_get_structure(caps, 0);
        const char* const name = gst_structure_get_string(format, "format");
        int channels = 0;
        if (!name || (name[0] != 'S' && name[0] != 'F') ||
            !gst_structure_get_int(format, "channels", &channels) ||
            !gst_structure_get_int(format, "rate", &rate) || channels <= 0 || rate <= 0)
            return;
        // "S16LE", "F32LE", "S24_32LE": the last number is the sample's width.
        const char* const width = std::strrchr(name, '_');
        const long bits = std::strtol(width ? width + 1 : name + 1, nullptr, 10);
        if (bits <= 0 || bits % 8 != 0)
            return;
        frameBytes = gsize(bits / 8 * channels);
    }

    /// The silence that follows the sound, or null when the format or the
    /// end is not known.
    [[nodiscard]] GstBuffer* Silence() const {
        if (!GST_CLOCK_TIME_IS_VALID(end))
            return nullptr;
        return Quiet(end, padding);
    }

    /// The silence ahead of the sound, or null when the format is not known.
    [[nodiscard]] GstBuffer* LeadIn(GstClockTime at) const { return Quiet(at, LeadInTime); }

    [[nodiscard]] GstBuffer* Quiet(GstClockTime at, GstClockTime length) const {
        if (frameBytes == 0)
            return nullptr;
        const auto frames = gst_util_uint64_scale_ceil(length, guint64(rate), GST_SECOND);
        const gsize bytes = frames * frameBytes;
        GstBuffer* const buffer = gst_buffer_new_allocate(nullptr, bytes, nullptr);
        gst_buffer_memset(buffer, 0, 0, bytes);
        GST_BUFFER_PTS(buffer) = at;
        GST_BUFFER_DURATION(buffer) = gst_util_uint64_scale(frames, GST_SECOND, guint64(rate));
        return buffer;
    }
};

GstPadProbeReturn Probe(GstPad* pad, GstPadProbeInfo* info, gpointer data) {
    auto* const tail = static_cast<Tail*>(data);
    if (GST_PAD_PROBE_INFO_TYPE(info) & GST_PAD_PROBE_TYPE_BUFFER) {
        GstBuffer* const buffer = GST_PAD_PROBE_INFO_BUFFER(info);
        if (!std::exchange(tail->begun, true))
            if (GstBuffer* const silence = tail->LeadIn(GST_BUFFER_PTS(buffer)))
                gst_pad_chain(pad, silence);
        if (GST_BUFFER_PTS_IS_VALID(buffer) && GST_BUFFER_DURATION_IS_VALID(buffer))
            tail->end = GST_BUFFER_PTS(buffer) + GST_BUFFER_DURATION(buffer);
        return GST_PAD_PROBE_OK;
    }
    GstEvent* const event = GST_PAD_PROBE_INFO_EVENT(info);
    switch (GST_EVENT_TYPE(event)) {
    case GST_EVENT_CAPS: {
        GstCaps* caps = nullptr;
        gst_event_parse_caps(event, &caps);
        tail->Configure(caps);
        break;
    }
    case GST_EVENT_FLUSH_STOP:
    case GST_EVENT_SEGMENT:
        tail->end = GST_CLOCK_TIME_NONE;
        tail->begun = false;
        break;
    case GST_EVENT_EOS:
        // Ahead of the end: the sink plays it and only then reports the end.
        if (GstBuffer* const silence = tail->Silence())
            gst_pad_chain(pad, silence);
        tail->end = GST_CLOCK_TIME_NONE;
        break;
    default:
        break;
    }
    return GST_PAD_PROBE_OK;
}

bool IsAudioSink(GstElement* element) {
    // A bin that picks a sink (autoaudiosink) passes its samples on to it.
    if (GST_IS_BIN(element))
        return false;
    GstElementFactory* const factory = gst_element_get_factory(element);
    if (!factory)
        return false;
    const char* const kind = gst_element_factory_get_metadata(factory, GST_ELEMENT_METADATA_KLASS);
    return kind && std::strstr(kind, "Sink") && std::strstr(kind, "Audio");
}

/// What the sink buffers, by its own account: all of it may be cut.
GstClockTime Buffered(GstElement* sink) {
    GObjectClass* const type = G_OBJECT_GET_CLASS(sink);
    if (!g_object_class_find_property(type, "buffer-time") ||
        !g_object_class_find_property(type, "latency-time"))
        return DefaultPadding;
    gint64 buffer = 0;
    gint64 latency = 0;
    g_object_get(sink, "buffer-time", &buffer, "latency-time", &latency, nullptr);
    return GstClockTime(buffer + latency) * GST_USECOND;
}

} // namespace

void KeepWholeSound(GstElement* element) {
    if (!IsAudioSink(element))
        return;
    // Synchronised to the pipeline's clock, the sink drops samples to make up
    // for the sound server's slow start, all through the sound. Unsynchronised
    // it hands on every sample in turn, and the sound server sets the pace.
    if (g_object_class_find_property(G_OBJECT_GET_CLASS(element), "slave-method"))
        gst_util_set_object_arg(G_OBJECT(element), "slave-method", "none");
    g_object_set(element, "sync", FALSE, nullptr);
    auto tail = std::make_unique<Tail>();
    tail->padding = Buffered(element);
    WatchPad(element, "sink",
             GstPadProbeType(GST_PAD_PROBE_TYPE_BUFFER | GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM |
                             GST_PAD_PROBE_TYPE_EVENT_FLUSH),
             Probe, std::move(tail));
}

} // namespace vecernice
