// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/now_texts.h"

#include <gtest/gtest.h>

namespace vecernice {
namespace {

TDateTime At(int year, int month, int day, int hour, int minute, int second, int msec = 0) {
    return *EncodeDate(year, month, day) + *EncodeTime(hour, minute, second, msec);
}

TEST(NowTextsTest, FieldsPadOnlyMinutesAndSeconds) {
    struct Case {
        TDateTime now;
        std::array<std::string, 6> texts;
    };
    const Case cases[] = {
        {At(2026, 1, 2, 0, 0, 0), {"0", "00", "00", "2", "1", "2026"}},
        {At(2026, 12, 31, 23, 59, 59), {"23", "59", "59", "31", "12", "2026"}},
        {At(2024, 2, 29, 7, 5, 9), {"7", "05", "09", "29", "2", "2024"}},
        // A moment just before a whole second counts as that second.
        {At(2026, 3, 4, 9, 8, 6, 999), {"9", "08", "06", "4", "3", "2026"}},
        {At(1, 1, 1, 12, 30, 0), {"12", "30", "00", "1", "1", "1"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EditorTextsForNow(c.now), c.texts) << DateText(c.now);
}

TEST(NowTextsTest, SeparatorIsTheCharacterBeforeTheYear) {
    for (const TDateTime now : {At(2026, 1, 2, 0, 0, 0), At(2026, 12, 31, 23, 59, 59),
                                At(9999, 12, 31, 0, 0, 0), At(5, 6, 7, 8, 9, 10)})
        EXPECT_EQ(DateSeparator(now), ".") << DateText(now);
}

} // namespace
} // namespace vecernice
