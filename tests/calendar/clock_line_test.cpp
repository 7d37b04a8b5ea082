// SPDX-License-Identifier: GPL-3.0-or-later
#include "calendar/clock_line.h"

#include "common/cp1250.h"
#include "support/fake_clock.h"

#include <gtest/gtest.h>

namespace vecernice {
namespace {

using testing::FakeClock;

TEST(WeekdayWord, EachDayHasItsWordAndWindows1250Length) {
    struct Case {
        int dayOfWeek;
        std::string_view word;
        std::size_t cp1250Bytes;
    };
    const Case cases[] = {
        {1, "neděle  ", 8},  {2, "pondělí  ", 9}, {3, "úterý  ", 7},  {4, "středa  ", 8},
        {5, "čtvrtek  ", 9}, {6, "pátek  ", 7},   {7, "sobota  ", 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dayOfWeek);
        EXPECT_EQ(WeekdayWord(c.dayOfWeek), c.word);
        const std::string bytes = Utf8ToCp1250(WeekdayWord(c.dayOfWeek));
        EXPECT_EQ(bytes.size(), c.cp1250Bytes);
        EXPECT_EQ(bytes.find('?'), std::string::npos);
    }
}

TEST(WeekdayWord, NumbersOutsideTheWeekGiveNothing) {
    EXPECT_EQ(WeekdayWord(0), "");
    EXPECT_EQ(WeekdayWord(8), "");
    EXPECT_EQ(WeekdayWord(-1), "");
}

TEST(ClockLine, WeekdayWordStandsBeforeTheDate) {
    struct Case {
        TDateTime now;
        std::string_view time;
        std::string_view date;
    };
    const Case cases[] = {
        {FakeClock::At(2026, 12, 16, 7, 5, 9), "7:05:09", "středa  16.12.2026"},
        {FakeClock::At(2026, 12, 20, 23, 0, 0), "23:00:00", "neděle  20.12.2026"},
        {FakeClock::At(2026, 12, 19, 12, 30, 1, 999), "12:30:01", "sobota  19.12.2026"},
        {FakeClock::At(2024, 2, 29, 0, 0, 0), "0:00:00", "čtvrtek  29.2.2024"},
        {FakeClock::At(2025, 1, 6, 9, 9, 9), "9:09:09", "pondělí  6.1.2025"},
    };
    for (const Case& c : cases) {
        const ClockLine line = ClockLineFor(c.now);
        EXPECT_EQ(line.time, c.time);
        EXPECT_EQ(line.date, c.date);
    }
}

TEST(ClockLine, WeekdayAndDateChangeTogetherAtMidnight) {
    FakeClock clock(FakeClock::At(2026, 12, 31, 23, 59, 59, 700));
    EXPECT_EQ(ClockLineFor(clock.Now()).time, "23:59:59");
    EXPECT_EQ(ClockLineFor(clock.Now()).date, "čtvrtek  31.12.2026");
    clock.AdvanceSeconds(0.5);
    EXPECT_EQ(ClockLineFor(clock.Now()).time, "0:00:00");
    EXPECT_EQ(ClockLineFor(clock.Now()).date, "pátek  1.1.2027");
}

} // namespace
} // namespace vecernice
