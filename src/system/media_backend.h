// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace vecernice {

/// Starts GStreamer. Blocks until it has started (the first start scans the
/// plug-ins and writes the registry cache); idempotent, from any thread.
void StartMediaBackend();

/// True once GStreamer has started.
[[nodiscard]] bool MediaBackendStarted();

/// Starts GStreamer on a thread of its own and returns at once, so that the
/// plug-in scan is over before the first sound is due.
void WarmUpMediaBackend();

} // namespace vecernice
