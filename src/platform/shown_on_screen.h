// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

namespace vecernice {

/// Whether `window` is on the screen as the window manager has it: shown and
/// neither withdrawn nor minimised. Qt takes a request to minimise for done,
/// and a compositor without minimising (sway) leaves the window as it was and
/// says nothing; the X11 window manager's WM_STATE tells. Asks the X server
/// and waits for the answer; where there is no X11 window manager to ask, Qt's
/// own state.
[[nodiscard]] bool ShownOnScreen(const QWidget* window);

} // namespace vecernice
