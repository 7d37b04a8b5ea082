// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace vecernice {

/// Widths and button positions of the warning dialog, in pixels.
struct WarningDialogLayout {
    int Label5Width = 0; ///< the explanation below the warning line
    int DialogWidth = 0; ///< the dialog window
    int BitBtn1Left = 0; ///< the "OK" button
    int BitBtn2Left = 0; ///< the "Zrušit" button
};

/// Centres the 75-pixel button pair (13 pixels apart) under a warning line
/// that is label1Width pixels wide.
[[nodiscard]] WarningDialogLayout WarningDialogLayoutFor(int label1Width);

} // namespace vecernice
