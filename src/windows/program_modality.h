// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

namespace vecernice {

/// The program's own modality. A window opened with OpenModal takes the input
/// of the program's other windows until it is hidden, as an application-modal
/// dialog would, except that the tray icon and its menu keep answering: the
/// tray is where the user cancels the alarm or ends the program, also while a
/// box is open. Nothing waits in a nested event loop: the caller goes on at
/// once and learns the outcome from the window's signals.
///
/// Modal windows stack: the one opened last takes the input, including from
/// the modal windows under it, until it is hidden.
void OpenModal(QWidget* window);

} // namespace vecernice
