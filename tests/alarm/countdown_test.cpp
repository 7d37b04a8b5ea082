// SPDX-License-Identifier: GPL-3.0-or-later
#include "alarm/alarm_info.h"
#include "alarm/countdown.h"
#include "alarm/vocabulary.h"
#include "support/fake_clock.h"

#include <gtest/gtest.h>

namespace vecernice {
namespace {

using testing::FakeClock;

// Whole days plus the fraction of a day. The clock parts must be in range, because the optional
// from EncodeTime is dereferenced unchecked.
TDateTime Span(int days, int hours, int minutes, int seconds, int msec = 0) {
    return days + *EncodeTime(hours, minutes, seconds, msec);
}

struct CountdownCase {
    TDateTime remaining;
    const char* text;
};

TEST(CountdownText, DayFormsAndClockTime) {
    // Czech takes "den" for 1, "dny" for 2 to 4 and "dnů" from 5 on, also for 21 and 22, so the
    // last digit must not decide. Milliseconds are cut off, not rounded: 4:05:06.999 reads
    // 4:05:06.
    const CountdownCase cases[] = {
        {Span(7, 3, 2, 1), "7 dnů, 3:02:01"},       {Span(5, 0, 0, 0), "5 dnů, 0:00:00"},
        {Span(4, 23, 59, 59), "4 dny, 23:59:59"},   {Span(2, 0, 0, 0), "2 dny, 0:00:00"},
        {Span(1, 0, 0, 1), "1 den, 0:00:01"},       {Span(0, 23, 59, 59), "23:59:59"},
        {Span(0, 0, 0, 0, 600), "0:00:00"},         {Span(0, 4, 5, 6, 999), "4:05:06"},
        {Span(21, 0, 0, 0), "21 dnů, 0:00:00"},     {Span(22, 1, 0, 0), "22 dnů, 1:00:00"},
        {Span(1234, 0, 0, 0), "1234 dnů, 0:00:00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RemainingTimeText(c.remaining), c.text) << c.text;
}

TEST(CountdownText, DifferenceOfTwoMomentsCountsWholeDaysExactly) {
    // Moments far from the epoch: AlarmTime - now is not exactly 5.0 in doubles.
    AlarmState s;
    s.AlarmActive = true;
    const TDateTime now = FakeClock::At(2031, 3, 17, 13, 47, 11, 123);
    // One value for each form of the word. Plain truncation of a difference just below 5 would
    // read "4 dny, 23:59:59".
    for (int days : {1, 2, 5}) {
        s.AlarmTime = FakeClock::At(2031, 3, 17 + days, 13, 47, 11, 123);
        EXPECT_EQ(CountdownText(s, now), (days == 1   ? std::string("1 den")
                                          : days == 2 ? std::string("2 dny")
                                                      : std::string("5 dnů")) +
                                             ", 0:00:00");
    }
    s.AlarmTime = now + Span(0, 0, 0, 59);
    EXPECT_EQ(CountdownText(s, now), "0:00:59");
}

TEST(CountdownText, IdleWhateverAlarmTimeHolds) {
    AlarmState s;
    // Years ahead of the moment passed in, so a countdown would appear if AlarmActive were
    // ignored.
    s.AlarmTime = FakeClock::At(2030, 1, 1);
    EXPECT_EQ(CountdownText(s, FakeClock::At(2025, 1, 1)), "Vecernice 1.1 CZ");
}

TEST(CountdownText, OverdueReadsZero) {
    AlarmState s;
    s.AlarmActive = true;
    s.AlarmTime = FakeClock::At(2030, 1, 1, 12);
    // Five seconds past the alarm the text stays at zero instead of going negative.
    EXPECT_EQ(CountdownText(s, s.AlarmTime + Span(0, 0, 0, 5)), "0:00:00");
}

TEST(CountdownText, NextChangeIsWhenTheShownSecondsDrop) {
    AlarmState s;
    s.AlarmActive = true;
    s.AlarmTime = FakeClock::At(2030, 1, 1, 12);
    // Shown seconds are rounded down, so the text drops one millisecond after a full second: 5.000
    // s changes after 1 ms, at 4.999 s, and 4.500 s after 501 ms, at 3.999 s.
    const struct {
        TDateTime remaining;
        long long msUntilChange;
    } cases[] = {
        {Span(0, 0, 0, 5), 1},        {Span(0, 0, 0, 5, 1), 2},     {Span(0, 0, 0, 4, 999), 1000},
        {Span(0, 0, 0, 4, 500), 501}, {Span(2, 0, 0, 0, 250), 251}, {Span(0, 0, 0, 1, 1), 2},
    };
    for (const auto& c : cases) {
        const TDateTime now = s.AlarmTime - c.remaining;
        const auto ms = MsUntilCountdownChanges(s, now);
        ASSERT_TRUE(ms) << c.msUntilChange;
        EXPECT_EQ(*ms, c.msUntilChange);
        // The text really changes then, and not a millisecond before.
        const TDateTime justBefore = now + double(*ms - 1) / MSecsPerDay;
        const TDateTime then = now + double(*ms) / MSecsPerDay;
        EXPECT_EQ(CountdownText(s, justBefore), CountdownText(s, now)) << c.msUntilChange;
        EXPECT_NE(CountdownText(s, then), CountdownText(s, now)) << c.msUntilChange;
    }
}

TEST(CountdownText, NoChangeToWaitForIdleOrDue) {
    AlarmState s;
    s.AlarmTime = FakeClock::At(2030, 1, 1, 12);
    EXPECT_FALSE(MsUntilCountdownChanges(s, s.AlarmTime - Span(0, 1, 0, 0)));
    s.AlarmActive = true;
    // With less than a second left the text already reads 0:00:00 and has nothing further to drop
    // to.
    EXPECT_FALSE(MsUntilCountdownChanges(s, s.AlarmTime - Span(0, 0, 0, 0, 999)));
    EXPECT_FALSE(MsUntilCountdownChanges(s, s.AlarmTime));
    EXPECT_FALSE(MsUntilCountdownChanges(s, s.AlarmTime + Span(0, 0, 0, 3)));
}

TEST(AlarmInfo, ArmedShowsTheCountdownAsShownAndKindText) {
    AlarmState s;
    s.AlarmActive = true;
    s.EventKind = aePowerOff;
    const AlarmInfoFields fields = AlarmInfoFieldsFor(s, "3 dny, 1:00:00");
    EXPECT_EQ(fields.Za, "3 dny, 1:00:00");
    EXPECT_EQ(fields.Co, "Vypnutí počítače");

    // A kind without a text of its own gives an empty string, while the countdown is still shown.
    s.EventKind = 9;
    EXPECT_EQ(AlarmInfoFieldsFor(s, "3 dny, 1:00:00").Co, "");
}

TEST(AlarmInfo, IdleReadsNotSetTwice) {
    const AlarmState s;
    // A countdown left over from a cancelled alarm is not shown.
    const AlarmInfoFields fields = AlarmInfoFieldsFor(s, "1:00:00");
    // With no alarm active, both fields carry the same sentence and the countdown passed in is
    // ignored.
    EXPECT_EQ(fields.Za, "Alarm není nastaven.");
    EXPECT_EQ(fields.Co, "Alarm není nastaven.");
}

} // namespace
} // namespace vecernice
