// SPDX-License-Identifier: GPL-3.0-or-later
// A month of the program's life in one run: the 500 ms tick every half second
// of thirty days, with alarms armed, warned, fired, re-armed and cancelled
// over and over. Every alarm fires once and on time, and the heap does not
// grow; LeakSanitizer checks for leaks when the process ends.
#include "ticking.h"

#include "alarm/alarm_cancel.h"
#include "support/cancel_if_armed.h"

#include <cstddef>
#include <random>

#if defined(__SANITIZE_ADDRESS__)
#define VECERNICE_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VECERNICE_ASAN 1
#endif
#endif
#ifdef VECERNICE_ASAN
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

#include <gtest/gtest.h>

namespace vecernice::testing {
namespace {

std::size_t HeapInUse() {
#ifdef VECERNICE_ASAN
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

constexpr long long Second = 1000;
constexpr long long Minute = 60 * Second;
constexpr long long Hour = 60 * Minute;
constexpr long long Day = 24 * Hour;
// How long the user takes to answer a box or press "OK" on the warning.
constexpr long long AnswerAfterMs = 3 * Second;

/// What the user does with one alarm.
enum class Plan { WarnAndOk, LeaveWarningOpen, Delay, CancelYes, CancelNo, Replace, Count };

class Month {
public:
    void Run(long long totalMs) {
        while (ms_ < totalMs) {
            if (!state.AlarmActive && !host.QuestionOpen() && ms_ >= nextArmMs_)
                ArmNext();
            if (state.AlarmActive && cancelAtMs_ >= 0 && ms_ >= cancelAtMs_) {
                cancelAtMs_ = -1;
                Zruitalarm1Click(host, CancelIfArmed(state, host));
                answerAtMs_ = ms_ + AnswerAfterMs;
            }
            if (host.QuestionOpen() && ms_ >= answerAtMs_) {
                const bool yes = plan_ == Plan::CancelYes;
                if (yes && state.AlarmActive)
                    --expectedFires;
                host.Answer(yes);
            }
            // "OK" on the warning, unless the user leaves it to the alarm.
            if (host.WarningDialogOpen && okAtMs_ >= 0 && ms_ >= okAtMs_)
                host.WarningDialogOpen = false;
            Tick();
            if (ms_ == Day)
                heapAfterFirstDay = HeapInUse();
        }
    }

    FakeClock clock{FakeClock::At(2026, 10, 1)};
    AlarmState state;
    RecordingHost host{clock};
    std::mt19937 random{8};
    long long ticks = 0;
    int expectedFires = 0;
    int expectedWarnings = 0;
    int lateFires = 0;
    int armings = 0;
    std::size_t heapAfterFirstDay = 0;

private:
    void Tick() {
        ms_ += 500;
        clock.Set(start_ + static_cast<double>(ms_) / MSecsPerDay);
        ++ticks;
        const int firedBefore = host.Fired();
        const int warningsBefore = host.Warnings;
        const TDateTime due = state.AlarmTime;
        RunTick(state, host, clock);
        if (host.Warnings != warningsBefore)
            okAtMs_ = plan_ == Plan::LeaveWarningOpen ? -1 : ms_ + AnswerAfterMs;
        if (host.Fired() != firedBefore) {
            // Within one interval after the alarm's moment.
            const double lateMs = (host.FiredAt - due) * MSecsPerDay;
            if (lateMs < -0.5 || lateMs > 500.5)
                ++lateFires;
            nextArmMs_ = ms_ + Pick(1, 120) * Minute;
        }
    }

    long long Pick(long long low, long long high) {
        return std::uniform_int_distribution<long long>(low, high)(random);
    }

    /// The editor's fields for a clock-time alarm at a moment.
    static ArmingFields FieldsAt(TDateTime at, int leadMinutes, int kind) {
        const CivilDate d = DecodeDate(at);
        const CivilTime t = DecodeTime(at);
        ArmingFields f =
            ClockTimeFields(d.year, d.month, d.day, t.hour, t.minute, leadMinutes, kind);
        f.Edit3 = std::to_string(t.second);
        return f;
    }

    void ArmNext() {
        plan_ = static_cast<Plan>(Pick(0, static_cast<int>(Plan::Count) - 1));
        const int kind = static_cast<int>(Pick(aeMessage, aeHibernate));
        const long long aheadMs = Pick(1, 8 * 60) * Minute + Pick(0, 59) * Second;
        const long long leadMs = Pick(1, 30) * Minute;
        const long long leadMinutes = leadMs / Minute;
        cancelAtMs_ = plan_ == Plan::CancelYes || plan_ == Plan::CancelNo ? ms_ + aheadMs / 2 : -1;
        const TDateTime at = start_ + static_cast<double>(ms_ + aheadMs) / MSecsPerDay;
        switch (plan_) {
        case Plan::Delay:
            Arm(state,
                DelayFields(static_cast<int>(aheadMs / Hour),
                            static_cast<int>(aheadMs / Minute % 60),
                            static_cast<int>(aheadMs / Second % 60)),
                clock);
            break;
        case Plan::Replace:
            // The window is brought back and the alarm armed again, half an
            // hour later and without a warning.
            Arm(state, FieldsAt(at, static_cast<int>(leadMinutes), kind), clock);
            Arm(state, FieldsAt(at + 0.5 / 24, -1, kind), clock);
            break;
        default: {
            const bool warn = aheadMs > leadMs;
            Arm(state, FieldsAt(at, warn ? static_cast<int>(leadMinutes) : -1, kind), clock);
            // A confirmed cancel halfway comes before a warning due later.
            if (warn && (plan_ != Plan::CancelYes || aheadMs - leadMs <= aheadMs / 2))
                ++expectedWarnings;
            break;
        }
        }
        ++armings;
        ++expectedFires;
    }

    const TDateTime start_ = FakeClock::At(2026, 10, 1);
    long long ms_ = 0;
    long long nextArmMs_ = 0;
    long long cancelAtMs_ = -1;
    long long answerAtMs_ = -1;
    long long okAtMs_ = -1;
    Plan plan_ = Plan::WarnAndOk;
};

TEST(Soak, AMonthOfTicksFiresEveryAlarmOnceOnTimeWithoutGrowing) {
    Month month;
    month.Run(30 * Day);
    RecordProperty("ticks", static_cast<int>(month.ticks));
    RecordProperty("armings", month.armings);
    RecordProperty("heap_growth_bytes",
                   static_cast<int>(HeapInUse()) - static_cast<int>(month.heapAfterFirstDay));
    EXPECT_EQ(month.ticks, 30 * Day / 500);
    EXPECT_GT(month.armings, 100);
    // The last alarm may still be armed when the month ends.
    EXPECT_EQ(month.host.Fired() + (month.state.AlarmActive ? 1 : 0), month.expectedFires);
    EXPECT_EQ(month.host.Warnings + (month.state.WarningPending ? 1 : 0), month.expectedWarnings);
    EXPECT_EQ(month.lateFires, 0);
    EXPECT_EQ(month.host.Countdowns, month.ticks);
    // A few hundred bytes of texts may change size; a leak per tick or per
    // alarm would be megabytes.
    EXPECT_LT(HeapInUse(), month.heapAfterFirstDay + 16 * 1024);
}

} // namespace
} // namespace vecernice::testing
