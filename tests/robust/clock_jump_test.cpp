// SPDX-License-Identifier: GPL-3.0-or-later
// The wall clock does not run smoothly: the computer sleeps, the user or NTP
// sets it back. The alarm fires once, warns at most once, and the countdown
// always shows the time left by the clock.
#include "ticking.h"

#include "alarm/alarm_cancel.h"
#include "support/cancel_if_armed.h"

#include <gtest/gtest.h>

namespace vecernice::testing {
namespace {

constexpr long long Minute = 60 * 1000;
constexpr long long Hour = 60 * Minute;

class ClockJump : public ::testing::Test {
protected:
    /// Armed at 22:00 for 6:30 the next morning with a warning at 6:20.
    void SetUp() override {
        Arm(state, ClockTimeFields(2026, 3, 11, 6, 30, 10), clock);
        RunTick(state, host, clock);
        ASSERT_EQ(host.Hint, "8:30:00");
    }

    FakeClock clock{FakeClock::At(2026, 3, 10, 22, 0)};
    AlarmState state;
    RecordingHost host{clock};
};

struct Wake {
    const char* name;
    TDateTime at; ///< the first tick after the computer wakes
    int warnings; ///< warnings shown by that tick
    int fired;    ///< alarms fired by that tick
};

void PrintTo(const Wake& wake, std::ostream* out) {
    *out << wake.name;
}

class SleepAndWake : public ClockJump, public ::testing::WithParamInterface<Wake> {};

TEST_P(SleepAndWake, TheFirstTickAfterWakingDoesWhatIsDueAndOnlyOnce) {
    const Wake wake = GetParam();
    clock.Set(wake.at);
    RunTick(state, host, clock);
    EXPECT_EQ(host.Warnings, wake.warnings);
    EXPECT_EQ(host.Fired(), wake.fired);
    if (wake.fired) {
        EXPECT_EQ(host.Hint, IdleHint);
    }
    // Another hour of ticks: the alarm fires exactly once in all, and a warning
    // that was skipped is never shown late.
    TickFor(state, host, clock, Hour);
    EXPECT_EQ(host.Warnings, wake.warnings);
    EXPECT_EQ(host.Fired(), 1);
    EXPECT_EQ(host.Hint, IdleHint);
}

INSTANTIATE_TEST_SUITE_P(
    Wakes, SleepAndWake,
    ::testing::Values(Wake{"InsideTheWarningTime", FakeClock::At(2026, 3, 11, 6, 25), 1, 0},
                      Wake{"ExactlyAtTheAlarm", FakeClock::At(2026, 3, 11, 6, 30), 0, 1},
                      Wake{"PastTheAlarm", FakeClock::At(2026, 3, 11, 9, 0), 0, 1},
                      Wake{"DaysLater", FakeClock::At(2026, 3, 20, 9, 0), 0, 1}),
    [](const ::testing::TestParamInfo<Wake>& info) { return info.param.name; });

TEST_F(ClockJump, SettingTheClockBackAfterTheAlarmFiredFiresNothingAgain) {
    clock.Set(FakeClock::At(2026, 3, 11, 6, 30));
    RunTick(state, host, clock);
    ASSERT_EQ(host.Fired(), 1);
    ASSERT_EQ(host.Warnings, 0); // slept through 6:20
    clock.Set(FakeClock::At(2026, 3, 11, 5, 0));
    TickFor(state, host, clock, 3 * Hour);
    EXPECT_EQ(host.Fired(), 1);
    EXPECT_EQ(host.Warnings, 0);
    EXPECT_EQ(host.Hint, IdleHint);
}

TEST_F(ClockJump, SettingTheClockBackAfterTheWarningWarnsNoMoreAndTheCountdownFollowsTheClock) {
    clock.Set(FakeClock::At(2026, 3, 11, 6, 20));
    RunTick(state, host, clock);
    ASSERT_EQ(host.Warnings, 1);
    ASSERT_EQ(host.Hint, "0:10:00");

    clock.Set(FakeClock::At(2026, 3, 11, 5, 0));
    RunTick(state, host, clock);
    EXPECT_EQ(host.Hint, "1:30:00");
    EXPECT_EQ(host.InfoZa, "1:30:00");
    TickFor(state, host, clock, 90 * Minute - 500);
    EXPECT_EQ(host.Hint, "0:00:00");
    EXPECT_EQ(host.Fired(), 0);
    TickFor(state, host, clock, 500);
    EXPECT_EQ(host.Fired(), 1);
    EXPECT_EQ(host.Warnings, 1);
    EXPECT_EQ(host.FiredAt, FakeClock::At(2026, 3, 11, 6, 30));
}

TEST_F(ClockJump, ASmallStepBackAroundTheAlarmFiresOnce) {
    // NTP slews or steps the clock by a second or two around the alarm moment.
    clock.Set(FakeClock::At(2026, 3, 11, 6, 30, 0, 200));
    RunTick(state, host, clock);
    clock.Set(FakeClock::At(2026, 3, 11, 6, 29, 58, 700));
    TickFor(state, host, clock, 5000);
    EXPECT_EQ(host.Fired(), 1);
}

TEST_F(ClockJump, TheClockJumpingPastTheAlarmWhileTheWarningIsOpenFiresOnceAndClosesIt) {
    clock.Set(FakeClock::At(2026, 3, 11, 6, 21));
    RunTick(state, host, clock);
    ASSERT_TRUE(host.WarningDialogOpen);
    // The user leaves the warning open; the computer sleeps meanwhile.
    clock.Set(FakeClock::At(2026, 3, 11, 8, 0));
    RunTick(state, host, clock);
    EXPECT_EQ(host.Warnings, 1);
    EXPECT_EQ(host.Fired(), 1);
    EXPECT_FALSE(host.WarningDialogOpen);
    EXPECT_EQ(host.Hint, IdleHint);
}

TEST_F(ClockJump, ADelayAlarmRunsByTheClockWhenTheClockIsSet) {
    // "Za určitou dobu" is armed as a moment of the clock: setting the clock
    // back by an hour lengthens it by that hour, but it still fires once.
    Arm(state, DelayFields(0, 10, 0), clock);
    clock.Set(clock.Now() - 1.0 / 24);
    RunTick(state, host, clock);
    EXPECT_EQ(host.Hint, "1:10:00");
    TickFor(state, host, clock, 70 * Minute);
    EXPECT_EQ(host.Fired(), 1);
}

TEST_F(ClockJump, CancellingWhileTheClockJumpsLeavesNothingArmed) {
    Zruitalarm1Click(host, CancelIfArmed(state, host));
    clock.Set(FakeClock::At(2026, 3, 11, 7, 0)); // past the alarm while asking
    RunTick(state, host, clock);
    host.Answer(true);
    // The tick fired it before the answer: nothing left to cancel or confirm.
    EXPECT_EQ(host.Fired(), 1);
    EXPECT_EQ(host.Informations, 0);
    EXPECT_FALSE(state.AlarmActive);
    TickFor(state, host, clock, Hour);
    EXPECT_EQ(host.Fired(), 1);
    EXPECT_EQ(host.Hint, IdleHint);
}

} // namespace
} // namespace vecernice::testing
