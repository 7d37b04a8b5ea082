// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace vecernice {

/// Starts GStreamer and hooks the tuning of the elements Qt Multimedia's
/// players build: the MIDI synthesiser's level, and audio sinks that keep
/// every sample. Blocks until GStreamer has started (the first start scans the
/// plug-ins and writes the registry cache); idempotent.
void StartMediaBackend();

/// Starts GStreamer on a thread of its own and returns at once, so that the
/// plug-in scan is over before the first sound is due.
void WarmUpMediaBackend();

} // namespace vecernice
