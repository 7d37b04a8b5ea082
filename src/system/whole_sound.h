// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gst/gst.h>

namespace vecernice {

/// Makes an audio sink play every sample of a sound, from the first to the
/// last. Synchronised to the pipeline's clock, it would drop samples while
/// the sound server starts; the server itself skips what it misses as it
/// starts, so a little silence comes first; and the player stops the
/// pipeline at the end of the stream, when the server may still hold the
/// last few milliseconds, so silence follows the sound to take their place.
/// Other elements are left alone.
void KeepWholeSound(GstElement* element);

} // namespace vecernice
