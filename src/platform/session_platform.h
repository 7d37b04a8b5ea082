// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace vecernice {

/// Makes Qt try XWayland before native Wayland unless the user chose a
/// platform in QT_QPA_PLATFORM. Call before the application object exists;
/// true when the choice is the program's, not the user's.
[[nodiscard]] bool PreferXWayland();

/// True in a Wayland session, whether the program runs natively or through
/// XWayland: minimising is then only a request that the compositor may ignore,
/// and tiling compositors tile every window they do not know to be small.
[[nodiscard]] bool OnWaylandSession();

} // namespace vecernice
