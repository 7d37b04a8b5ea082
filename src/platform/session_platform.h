// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QString;

namespace vecernice {

/// Makes Qt try XWayland before native Wayland unless the user chose a
/// platform in QT_QPA_PLATFORM. Call before the application object exists;
/// true when the choice is the program's, not the user's.
[[nodiscard]] bool PreferXWayland();

/// True in a Wayland session, whether the program runs natively or through
/// XWayland: minimising is then only a request that the compositor may ignore,
/// and tiling compositors tile every window they do not know to be small.
[[nodiscard]] bool OnWaylandSession();

/// Hands a starting program's activation token to a native Wayland window
/// system, so that the window comes forward at its next activation rather
/// than only asking for attention. Does nothing for an empty token or on X11,
/// which has no use for it once the window exists.
void UseActivationToken(const QString& token);

} // namespace vecernice
