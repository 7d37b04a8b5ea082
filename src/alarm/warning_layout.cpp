// SPDX-License-Identifier: GPL-3.0-or-later
#include "alarm/warning_layout.h"

namespace vecernice {

namespace {
constexpr int DialogMargin = 27;
constexpr int ButtonPairWidth = 163; // two buttons and the gap between them
constexpr int ButtonStep = 88;       // one button and the gap
} // namespace

WarningDialogLayout WarningDialogLayoutFor(int label1Width) {
    WarningDialogLayout layout;
    layout.Label5Width = label1Width;
    layout.DialogWidth = label1Width + DialogMargin;
    // Integer division truncates toward zero, also for a narrow dialog.
    layout.BitBtn1Left = (layout.DialogWidth - ButtonPairWidth) / 2;
    layout.BitBtn2Left = layout.BitBtn1Left + ButtonStep;
    return layout;
}

} // namespace vecernice
