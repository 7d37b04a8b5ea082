// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QLineEdit;

namespace vecernice {

/// Follows which selection of `edit` its taking the focus made: the whole
/// text, selected on a Tab into the field so that typing replaces it, until
/// the user does anything in the field. Once for each edit; later calls do
/// nothing.
void FollowFocusSelection(QLineEdit& edit);

/// Whether the text selected in `edit` is the one its taking the focus
/// selected, which is no selection of the user's.
[[nodiscard]] bool SelectedByFocus(const QLineEdit& edit);

} // namespace vecernice
