// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gst/gst.h>

#include <memory>

namespace vecernice {

/// Calls `probe` with `state` for what `types` names passing the pad
/// `padName` of `element`; the state lives as long as the pad. Nothing when
/// the element has no such pad.
template <typename State>
void WatchPad(GstElement* element, const char* padName, GstPadProbeType types,
              GstPadProbeCallback probe, std::unique_ptr<State> state) {
    GstPad* const pad = gst_element_get_static_pad(element, padName);
    if (!pad)
        return;
    gst_pad_add_probe(pad, types, probe, state.release(),
                      [](gpointer data) { delete static_cast<State*>(data); });
    gst_object_unref(pad);
}

} // namespace vecernice
