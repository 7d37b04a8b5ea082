// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace vecernice {

/// Gives a top-level window made from a plain QWidget the accessible role of
/// a window (a frame, or a dialog for a dialog frame), so that a screen reader
/// announces the window by its title. Call once the application object
/// exists, before any window is made: an interface, once made for a window,
/// is kept.
void InstallWindowRoles();

} // namespace vecernice
