// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QMenu;

namespace vecernice {

/// In a Wayland session through XWayland, lays a clear window over the whole
/// screen under `menu` while it is open. The menu's X11 grabs do not reach
/// the Wayland side (a panel, the desktop, other programs): without it a click
/// there would leave the menu open, a click on the panel's icon would reach
/// the item under the pointer, and no key would reach the menu, as the
/// compositor gives the keyboard to no menu. Clicks on the clear window reach
/// the menu, which closes; the compositor gives that window the keyboard, so
/// Escape closes the menu too. Elsewhere it does nothing.
void CoverScreenUnder(QMenu* menu);

} // namespace vecernice
