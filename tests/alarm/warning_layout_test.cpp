// SPDX-License-Identifier: GPL-3.0-or-later
#include "alarm/warning_layout.h"

#include <gtest/gtest.h>

namespace vecernice {
namespace {

TEST(WarningDialogLayout, CentresTheButtonPairUnderTheLine) {
    struct Case {
        int w, dialog, ok;
    };
    const Case cases[] = {
        {279, 306, 71}, // as designed; the odd remainder is dropped
        {280, 307, 72}, {136, 163, 0},
        {0, 27, -68},   {1, 28, -67}, // negative quotient truncates toward zero, not down
        {2, 29, -67},
    };
    for (const auto& c : cases) {
        const WarningDialogLayout l = WarningDialogLayoutFor(c.w);
        EXPECT_EQ(l.Label5Width, c.w);
        EXPECT_EQ(l.DialogWidth, c.dialog);
        EXPECT_EQ(l.BitBtn1Left, c.ok) << "W=" << c.w;
        EXPECT_EQ(l.BitBtn2Left, c.ok + 88);
    }
}

} // namespace
} // namespace vecernice
