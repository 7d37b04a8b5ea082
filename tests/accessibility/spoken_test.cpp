// SPDX-License-Identifier: GPL-3.0-or-later
#include "alarm/spoken.h"

#include <gtest/gtest.h>

namespace vecernice {
namespace {

TEST(SpokenWarningLineTest, CountdownStandsForTheRunOfBlanks) {
    struct Case {
        std::string_view line;
        std::string_view countdown;
        std::string_view heard;
    };
    const Case cases[] = {
        {"Upozornění: za                   vyprší čas alarmu", "0:09:58",
         "Upozornění: za 0:09:58 vyprší čas alarmu"},
        {"Upozornění: za                   bude odhlášen aktuální uživatel", "3 dny, 1:00:00",
         "Upozornění: za 3 dny, 1:00:00 bude odhlášen aktuální uživatel"},
        // Blanks at the end: nothing after the countdown.
        {"Upozornění: za   ", "0:00:01", "Upozornění: za 0:00:01"},
        // Single blanks are the sentence's own; with no run the line stays.
        {"Upozornění: za chvíli", "0:00:01", "Upozornění: za chvíli"},
        {"", "0:00:01", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SpokenWarningLine(c.line, c.countdown), c.heard) << c.line;
}

} // namespace
} // namespace vecernice
