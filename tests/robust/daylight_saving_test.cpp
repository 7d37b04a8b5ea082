// SPDX-License-Identifier: GPL-3.0-or-later
// Moments are local civil time, read through the C library's time zone: a
// clock-time alarm fires when the clock shows the time the user entered,
// whichever side of a daylight-saving change it was armed on.
#include "../support/unix_local.h"
#include "ticking.h"

#include <gtest/gtest.h>

namespace vecernice::testing {
namespace {

constexpr long long Minute = 60 * 1000;

class DaylightSaving : public ::testing::Test {
protected:
    void SetUp() override {
        // A missing zone database would silently mean UTC.
        ASSERT_EQ(ToUnixLocal(FakeClock::At(2026, 7, 1, 12, 0)), UtcSeconds(2026, 7, 1, 10, 0))
            << "the Europe/Prague zone is missing (tzdata)";
        ASSERT_EQ(ToUnixLocal(FakeClock::At(2026, 1, 1, 12, 0)), UtcSeconds(2026, 1, 1, 11, 0));
    }

    /// Ticks every 500 ms until the alarm has fired or `limitMs` has passed.
    void TickUntilFired(UnixClock& clock, long long limitMs) {
        for (long long done = 0; done < limitMs && state.AlarmActive; done += 500) {
            clock.AdvanceMs(500);
            RunTick(state, host, clock);
            if (host.Warnings > warningsSeen) {
                warningsSeen = host.Warnings;
                warnedAtUnixMs = clock.UnixMs();
            }
        }
        firedAtUnixMs = clock.UnixMs();
    }

    TimeZone zone{"Europe/Prague"};
    AlarmState state;
    UnixClock clock{0};
    RecordingHost host{clock};
    int warningsSeen = 0;
    long long warnedAtUnixMs = -1;
    long long firedAtUnixMs = -1;
};

struct Crossing {
    const char* name;
    long long armedAtUtc; ///< Unix seconds of the arming
    ArmingFields fields;
    long long firesAtUtc;   ///< Unix seconds when the clock shows the entered time
    TDateTime firesAtClock; ///< what the clock shows then
};

void PrintTo(const Crossing& c, std::ostream* out) {
    *out << c.name;
}

class AcrossTheChange : public DaylightSaving, public ::testing::WithParamInterface<Crossing> {};

TEST_P(AcrossTheChange, FiresOnceWhenTheClockShowsTheEnteredTime) {
    const Crossing c = GetParam();
    clock = UnixClock(c.armedAtUtc * 1000);
    Arm(state, c.fields, clock);
    TickUntilFired(clock, 3LL * 24 * 60 * Minute);
    ASSERT_EQ(host.Fired(), 1);
    EXPECT_EQ(firedAtUnixMs, c.firesAtUtc * 1000);
    EXPECT_EQ(host.FiredAt, c.firesAtClock);
    // The warning came ten minutes of clock time before.
    EXPECT_EQ(warnedAtUnixMs, (c.firesAtUtc - 600) * 1000);
    // Another day of ticks fires nothing more, the repeated hour included.
    for (int i = 0; i < 2 * 24 * 3600; ++i) {
        clock.AdvanceMs(500);
        RunTick(state, host, clock);
    }
    EXPECT_EQ(host.Fired(), 1);
    EXPECT_EQ(host.Warnings, 1);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Changes, AcrossTheChange, ::testing::Values(
    // Autumn: the clocks go back from 3:00 CEST to 2:00 CET on 25 October 2026.
    Crossing{"ArmedInSummerForAWinterMorning", UtcSeconds(2026, 10, 24, 10, 0),
             ClockTimeFields(2026, 10, 26, 6, 30, 10),
             UtcSeconds(2026, 10, 26, 5, 30), FakeClock::At(2026, 10, 26, 6, 30)},
    Crossing{"TheRepeatedHourFiresAtItsFirstPass", UtcSeconds(2026, 10, 24, 10, 0),
             ClockTimeFields(2026, 10, 25, 2, 30, 10),
             UtcSeconds(2026, 10, 25, 0, 30), FakeClock::At(2026, 10, 25, 2, 30)},
    // Spring: the clocks go forward from 2:00 CET to 3:00 CEST on 29 March 2026.
    Crossing{"ArmedInWinterForASummerMorning", UtcSeconds(2026, 3, 28, 19, 0),
             ClockTimeFields(2026, 3, 29, 6, 30, 10),
             UtcSeconds(2026, 3, 29, 4, 30), FakeClock::At(2026, 3, 29, 6, 30)}),
    [](const ::testing::TestParamInfo<Crossing>& info) { return info.param.name; });
// clang-format on

TEST_F(DaylightSaving, AClockTimeTheSpringChangeSkipsFiresAtTheFirstTickAfterTheJump) {
    // 2:30 does not exist on 29 March 2026; the clock goes from 1:59:59 to 3:00:00.
    clock = UnixClock(UtcSeconds(2026, 3, 28, 19, 0) * 1000);
    Arm(state, ClockTimeFields(2026, 3, 29, 2, 30, 0), clock);
    TickUntilFired(clock, 24 * 60 * Minute);
    ASSERT_EQ(host.Fired(), 1);
    EXPECT_EQ(firedAtUnixMs, UtcSeconds(2026, 3, 29, 1, 0) * 1000);
    EXPECT_EQ(host.FiredAt, FakeClock::At(2026, 3, 29, 3, 0));
}

TEST_F(DaylightSaving, TheCountdownShowsTheClockTimeLeftAcrossTheChange) {
    clock = UnixClock(UtcSeconds(2026, 10, 25, 0, 0) * 1000); // 2:00 CEST
    Arm(state, ClockTimeFields(2026, 10, 25, 6, 30), clock);
    RunTick(state, host, clock);
    EXPECT_EQ(host.Hint, "4:30:00");
    clock.AdvanceMs(60 * Minute); // 2:00 CET: the clock shows 2:00 again
    RunTick(state, host, clock);
    EXPECT_EQ(host.Hint, "4:30:00");
    clock.AdvanceMs(60 * Minute);
    RunTick(state, host, clock);
    EXPECT_EQ(host.Hint, "3:30:00");
}

} // namespace
} // namespace vecernice::testing
