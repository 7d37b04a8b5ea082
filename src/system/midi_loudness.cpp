// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/midi_loudness.h"

#include "system/pad_watch.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace vecernice {

namespace {

// +20 dB over the synthesiser's default of 0.2: a full-velocity note of the
// usual sound font peaks near -6 dBFS, as a WAV made for an alarm does.
constexpr double SynthGain = 2.0;
// The limiter's own gain, where no passage is too loud.
constexpr float Boost = 1.0F;
// -1 dBFS: the loudest a busy passage is let through.
constexpr float Ceiling = 0.89F;
// How fast the gain comes back after a loud passage: slow enough not to be heard.
constexpr double ReleaseSeconds = 0.5;

/// The limiter of one synthesiser's output, interleaved 32-bit floats.
struct Limiter {
    int channels = 0; // 0 until the format is known, and for other formats
    float gain = Boost;
    float release = 0; // the share of the way back to Boost made per frame

    void Configure(GstCaps* caps) {
        channels = 0;
        const GstStructure* const format = gst_caps_get_structure(caps, 0);
        int count = 0;
        int rate = 0;
        if (g_strcmp0(gst_structure_get_string(format, "format"), "F32LE") != 0 ||
            !gst_structure_get_int(format, "channels", &count) ||
            !gst_structure_get_int(format, "rate", &rate) || count <= 0 || rate <= 0)
            return;
        channels = count;
        release = float(1 - std::exp(-1 / (ReleaseSeconds * rate)));
    }

    // The gain drops at once where a frame would pass the ceiling: no sample
    // ever does, and there is no delay to look ahead.
    void Apply(float* samples, gsize count) {
        const auto step = gsize(channels);
        for (gsize frame = 0; frame + step <= count; frame += step) {
            float* const first = samples + frame;
            float peak = 0;
            for (int channel = 0; channel < channels; ++channel)
                peak = std::max(peak, std::abs(first[channel]));
            gain += (Boost - gain) * release;
            if (peak * gain > Ceiling)
                gain = Ceiling / peak;
            for (int channel = 0; channel < channels; ++channel)
                first[channel] *= gain;
        }
    }
};

GstPadProbeReturn Probe(GstPad*, GstPadProbeInfo* info, gpointer data) {
    auto* const limiter = static_cast<Limiter*>(data);
    if (GST_PAD_PROBE_INFO_TYPE(info) & GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM) {
        GstEvent* const event = GST_PAD_PROBE_INFO_EVENT(info);
        if (GST_EVENT_TYPE(event) == GST_EVENT_CAPS) {
            GstCaps* caps = nullptr;
            gst_event_parse_caps(event, &caps);
            limiter->Configure(caps);
        }
        return GST_PAD_PROBE_OK;
    }
    if (limiter->channels == 0)
        return GST_PAD_PROBE_OK;
    GstBuffer* const buffer = gst_buffer_make_writable(GST_PAD_PROBE_INFO_BUFFER(info));
    GST_PAD_PROBE_INFO_DATA(info) = buffer;
    GstMapInfo map;
    if (!gst_buffer_map(buffer, &map, GST_MAP_READWRITE))
        return GST_PAD_PROBE_OK;
    limiter->Apply(reinterpret_cast<float*>(map.data), map.size / sizeof(float));
    gst_buffer_unmap(buffer, &map);
    return GST_PAD_PROBE_OK;
}

bool IsMidiSynthesiser(GstElement* element) {
    GstElementFactory* const factory = gst_element_get_factory(element);
    return factory && g_strcmp0(GST_OBJECT_NAME(factory), "fluiddec") == 0;
}

} // namespace

void TuneMidiDecoder(GstElement* element) {
    if (!IsMidiSynthesiser(element))
        return;
    g_object_set(element, "synth-gain", SynthGain, nullptr);
    WatchPad(element, "src",
             GstPadProbeType(GST_PAD_PROBE_TYPE_BUFFER | GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM),
             Probe, std::make_unique<Limiter>());
}

} // namespace vecernice
