// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace vecernice {

/// Keeps a widget's caret and selection news from screen readers until its
/// focus has been told, and after it has lost the focus. Once; later calls
/// do nothing.
void TellFocusFirst();

} // namespace vecernice
