// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gst/gst.h>

namespace vecernice {

/// Brings a MIDI synthesiser's output to the level of other sound files:
/// the synthesiser's default gain leaves room for many voices and plays a
/// few notes some 20 dB below a WAV or MP3. Its own gain is raised, and its
/// output limited below full scale, so that a busy file never clips. Other
/// elements are left alone.
void TuneMidiDecoder(GstElement* element);

} // namespace vecernice
