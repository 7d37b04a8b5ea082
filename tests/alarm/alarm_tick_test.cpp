// SPDX-License-Identifier: GPL-3.0-or-later
#include "alarm/alarm_cancel.h"
#include "alarm/alarm_tick.h"
#include "alarm/late_power_action.h"
#include "alarm/vocabulary.h"
#include "support/cancel_if_armed.h"
#include "support/fake_alarm_host.h"
#include "support/fake_clock.h"

#include <algorithm>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace vecernice {
namespace {

using testing::CancelIfArmed;
using ::testing::Contains;
using ::testing::ElementsAre;
using testing::FakeAlarmHost;
using testing::FakeClock;
using ::testing::IsEmpty;
using ::testing::Not;

// Drives the alarm's tick with a clock set by hand and checks the state it changes, the TickResult
// it returns and the calls a fake host records. Timer1Timer gets no host: it just reports a due
// warning or a fired alarm, and the fixture's TickAt then carries the fired one out through
// CarryOutFiredAlarm. A test arms the state, ticks at chosen moments and reads all three. Moments
// are counted in days, so offsets in seconds are multiplied by Second.
const TDateTime Second = 1.0 / SecsPerDay;
const std::string IdleHint = "Vecernice 1.1 CZ";
const std::string NotSet = "Alarm není nastaven.";

class AlarmTick : public ::testing::Test {
protected:
    const TDateTime alarmAt = FakeClock::At(2031, 5, 20, 6, 30, 0);

    // Sets five fields and leaves the rest, so sounds and message text stay as an earlier step
    // left them. The alarm moment is fixed at alarmAt; a test that needs another one overwrites
    // AlarmTime after this call.
    void Arm(std::int32_t kind, int leadSeconds, bool warn) {
        state.AlarmActive = true;
        state.AlarmTime = alarmAt;
        // Splits the seconds into hours, minutes and seconds: 90 becomes 0, 1, 30 and 3600 becomes
        // 1, 0, 0. The result is dereferenced unchecked, so the lead must be one that EncodeTime
        // accepts.
        state.LeadTime = *EncodeTime(leadSeconds / 3600, leadSeconds / 60 % 60, leadSeconds % 60);
        state.WarningPending = warn;
        state.EventKind = kind;
    }

    /// One tick, applied as the program applies it: what fired is carried
    /// out, a due warning opens the dialog.
    void TickAt(TDateTime now) {
        // The clock keeps this moment after the tick. CarryOutFiredAlarm reads the same clock, so
        // an action's lateness is measured from here unless a test moves the clock again.
        clock.Set(now);
        result = Timer1Timer(state, clock);
        if (result.Fired)
            CarryOutFiredAlarm(*result.Fired, host, clock);
        // A warning is modelled by a counter and a flag and adds nothing to host.calls, which is
        // why tests can expect an empty call list after a tick that warned.
        if (result.Warning) {
            ++warnings;
            host.warningDialogShown = true;
        }
    }
    // Compares the whole recorded text, arguments included: a bare "ShowMessageWindow" would count
    // nothing, while "ShowMessageWindow(Porada)" matches.
    [[nodiscard]] std::size_t Count(const std::string& call) const {
        return static_cast<std::size_t>(std::count(host.calls.begin(), host.calls.end(), call));
    }

    AlarmState state;
    FakeAlarmHost host;
    FakeClock clock;
    TickResult result;
    int warnings = 0;
};

TEST_F(AlarmTick, NextDueMomentIsTheWarningWhilePendingThenTheAlarm) {
    EXPECT_EQ(NextDueMoment(state), std::nullopt);
    Arm(aeMessage, 90, true);
    EXPECT_EQ(NextDueMoment(state), alarmAt - 90 * Second);
    state.WarningPending = false;
    EXPECT_EQ(NextDueMoment(state), alarmAt);
    // A lead of nothing: the warning's moment is the alarm's.
    Arm(aeMessage, 0, true);
    EXPECT_EQ(NextDueMoment(state), alarmAt);
    state.AlarmActive = false;
    EXPECT_EQ(NextDueMoment(state), std::nullopt);
}

// The extra tick lands on the moment that needs it, rounded up to the
// millisecond, and only where the regular tick would come later. The moments
// lie 0.2 ms past a whole millisecond, as a clock that is never on one reads.
TEST_F(AlarmTick, AnExtraTickIsDueAtTheMomentsTheRegularOneMisses) {
    struct Case {
        const char* what;
        int lead;                     // seconds; 0: no warning
        double alarmIn;               // seconds from now
        std::optional<int> regularIn; // ms; none in the tray
        std::optional<long long> extraIn;
    };
    // In the first case 10.3002 s remain, and the countdown changes when 10 s are left, in 300.2
    // ms. Rounded down, the tick would come 0.2 ms too early, hence 301. In the fourth the warning
    // falls 10 s before the alarm, so 10.2002 s leaves 200.2 ms, hence 201. An extraIn of nullopt
    // means no extra tick, whereas 0 means one at once.
    const Case cases[] = {
        {"in the tray: when the countdown changes", 0, 10.3002, std::nullopt, 301},
        {"in the tray: the alarm in its last second", 0, 0.4002, std::nullopt, 401},
        {"in the tray: a moment passed is due at once", 0, -0.5, std::nullopt, 0},
        {"shown: the warning before the regular tick", 10, 10.2002, 500, 201},
        {"shown: the alarm before the regular tick", 0, 0.3002, 500, 301},
        {"shown: the regular tick comes first", 0, 0.3002, 200, std::nullopt},
        {"shown: the regular tick at the same moment", 0, 0.3002, 301, std::nullopt},
        {"shown: the countdown waits for the regular tick", 0, 10.3002, 500, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Arm(aeMessage, c.lead, c.lead > 0);
        // The current time is worked back from the alarm, so a negative alarmIn puts it after the
        // alarm: -0.5 means half a second late.
        EXPECT_EQ(MsUntilExtraTick(state, alarmAt - c.alarmIn * Second, c.regularIn), c.extraIn);
    }
    state.AlarmActive = false;
    EXPECT_EQ(MsUntilExtraTick(state, alarmAt, std::nullopt), std::nullopt);
    EXPECT_EQ(MsUntilExtraTick(state, alarmAt, 500), std::nullopt);
}

TEST_F(AlarmTick, IdleTickTellsTheViewsOnly) {
    TickAt(alarmAt);
    EXPECT_THAT(host.calls, IsEmpty());
    EXPECT_EQ(result.Countdown, IdleHint);
    EXPECT_EQ(result.Info.Za, NotSet);
    EXPECT_EQ(result.Info.Co, NotSet);
    EXPECT_FALSE(result.Warning);
    EXPECT_FALSE(result.Fired);
}

TEST_F(AlarmTick, ArmedTickBeforeTheWarningWritesTheCountdown) {
    Arm(aePowerOff, 60, true);
    // Three days and one hour ahead, far outside the 60-second lead, so the warning has to stay
    // pending while the countdown shows both days and hours.
    TickAt(alarmAt - 3 * 86400 * Second - 3600 * Second);
    EXPECT_THAT(host.calls, IsEmpty());
    EXPECT_EQ(result.Countdown, "3 dny, 1:00:00");
    EXPECT_EQ(result.Info.Za, "3 dny, 1:00:00");
    EXPECT_EQ(result.Info.Co, "Vypnutí počítače");
    EXPECT_FALSE(result.Warning);
    EXPECT_TRUE(state.WarningPending);
}

TEST_F(AlarmTick, FiresExactlyAtAlarmTimeInOrder) {
    Arm(aePowerOff, 0, false);
    state.AlarmSound = "/snd/alarm.wav";
    // One millisecond early must not fire. Together with the tick at alarmAt below, this pins the
    // boundary: the alarm is due from its exact moment on.
    TickAt(alarmAt - Second / 1000);
    EXPECT_TRUE(state.AlarmActive);

    host.calls.clear();
    TickAt(alarmAt);
    EXPECT_FALSE(state.AlarmActive);
    EXPECT_THAT(host.calls, ElementsAre("CloseWarningDialog", "PlayAlarmSound(/snd/alarm.wav)",
                                        "PowerOffComputer"));
    EXPECT_EQ(result.Countdown, IdleHint);
    EXPECT_EQ(result.Info.Za, NotSet);
}

TEST_F(AlarmTick, DispatchesEachKindAndNothingForAnUnknownOne) {
    // The last two numbers match no known kind. Such an alarm is still disarmed and still closes
    // the warning dialog, but no action follows.
    const std::pair<std::int32_t, const char*> cases[] = {
        {aeMessage, "ShowMessageWindow(Vstávej!)"},
        {aeLogOff, "LogOffUser"},
        {aeStandby, "EnterStandby"},
        {aeRestart, "RestartComputer"},
        {aePowerOff, "PowerOffComputer"},
        {aeHibernate, "HibernateComputer"},
        {6, nullptr},
        {-1, nullptr},
    };
    for (const auto& [kind, action] : cases) {
        host.calls.clear();
        Arm(kind, 0, false);
        state.MessageText = "Vstávej!";
        TickAt(alarmAt);
        EXPECT_FALSE(state.AlarmActive);
        // After closing the warning dialog comes only the action.
        const auto close = std::find(host.calls.begin(), host.calls.end(), "CloseWarningDialog");
        // Must hold before the next line, because stepping past end() would be undefined
        // behaviour. The assertion leaves the test if the close call is not there.
        ASSERT_NE(close, host.calls.end());
        const std::vector<std::string> between(close + 1, host.calls.end());
        if (action)
            EXPECT_THAT(between, ElementsAre(action)) << kind;
        else
            EXPECT_THAT(between, IsEmpty()) << kind;
    }
}

TEST_F(AlarmTick, NoSoundNoPlayer) {
    Arm(aeStandby, 0, false);
    TickAt(alarmAt);
    EXPECT_THAT(host.CallsStartingWith("PlayAlarmSound"), IsEmpty());
}

TEST_F(AlarmTick, WarnsExactlyAtAlarmTimeMinusLead) {
    Arm(aeRestart, 600, true);
    state.WarningSound = "/snd/warn.mp3";
    TickAt(alarmAt - 601 * Second);
    EXPECT_FALSE(result.Warning);

    // Taken from the stored LeadTime rather than from 600 * Second, so the tick uses the very
    // value the code under test works with.
    const TDateTime warningMoment = alarmAt - state.LeadTime;
    // Fractions of a day can round when subtracted and added back. This makes sure the pair adds
    // up exactly, so the tick falls on the boundary and not a rounding step beside it.
    ASSERT_EQ(warningMoment + state.LeadTime, alarmAt);
    TickAt(warningMoment);
    EXPECT_FALSE(state.WarningPending);
    EXPECT_TRUE(state.AlarmActive);
    ASSERT_TRUE(result.Warning);
    // The run of blanks is where the countdown belongs; the line itself carries no time.
    // SpokenWarningLine, tested with lines of this shape, puts the countdown in place of such a
    // run.
    EXPECT_EQ(result.Warning->Line, "Upozornění: za                   bude restartován počítač");
    EXPECT_EQ(result.Warning->SoundFile, "/snd/warn.mp3");
    EXPECT_FALSE(result.Fired);
    EXPECT_THAT(host.calls, IsEmpty());
    EXPECT_EQ(result.Countdown, "0:10:00");
    EXPECT_EQ(result.Info.Za, "0:10:00");
    EXPECT_EQ(result.Info.Co, "Restart počítače");
}

TEST_F(AlarmTick, WarningWithoutSoundClearsThePlayerFile) {
    Arm(aeMessage, 5, true);
    state.WarningSound = "";
    TickAt(alarmAt - Second);
    ASSERT_TRUE(result.Warning);
    EXPECT_EQ(result.Warning->SoundFile, "");
}

TEST_F(AlarmTick, LeadZeroNeverWarns) {
    // The warning is pending but its moment equals the alarm's. One second before, neither is due;
    // at alarmAt both are, and firing wins, so the warning never shows.
    Arm(aeMessage, 0, true);
    TickAt(alarmAt - Second);
    TickAt(alarmAt);
    EXPECT_EQ(warnings, 0);
    EXPECT_EQ(Count("ShowMessageWindow()"), 1u);
}

TEST_F(AlarmTick, SleptThroughBothMomentsFiresWithoutWarning) {
    Arm(aeMessage, 3600, true);
    state.MessageText = "Porada";
    // The alarm is at 6:30 with an hour's lead, so the warning was due at 5:30. The first tick
    // comes at 8:30, past both, and goes straight to the alarm; being a message, it is shown
    // despite the two hours.
    TickAt(alarmAt + 7200 * Second);
    EXPECT_EQ(warnings, 0);
    EXPECT_EQ(Count("ShowMessageWindow(Porada)"), 1u);
    EXPECT_TRUE(state.WarningPending); // firing leaves it alone
}

// A power action found more than a minute after its moment is disarmed and
// told, never carried out; a message is shown however late.
TEST_F(AlarmTick, APowerActionFoundMoreThanAMinuteLateIsToldNotCarriedOut) {
    const std::pair<std::int32_t, const char*> kinds[] = {
        {aeMessage, "ShowMessageWindow(Vstávej!)"},
        {aeLogOff, "LogOffUser"},
        {aeStandby, "EnterStandby"},
        {aeRestart, "RestartComputer"},
        {aePowerOff, "PowerOffComputer"},
        {aeHibernate, "HibernateComputer"},
    };
    // Seconds late, and whether that counts as missed. The limit is inclusive: 60 is still carried
    // out, 61 is not.
    const std::pair<double, bool> delays[] = {
        {0, false}, {1, false}, {59, false}, {60, false}, {61, true}, {5 * 3600, true},
    };
    for (const auto& [kind, action] : kinds) {
        for (const auto& [late, missed] : delays) {
            SCOPED_TRACE(::testing::Message() << "kind " << kind << ", " << late << " s late");
            // Counts below are per round, so calls from the previous kind and delay have to go
            // first.
            host.calls.clear();
            Arm(kind, 30, true);
            state.MessageText = "Vstávej!";
            state.AlarmSound = "/snd/alarm.wav";
            TickAt(alarmAt + late * Second);
            EXPECT_FALSE(state.AlarmActive);
            const bool told = missed && kind != aeMessage;
            // Asks the predicate directly with the moments the tick used, so its answer and what
            // the host was told to do cannot drift apart.
            EXPECT_EQ(IsMissedPowerAction(kind, alarmAt, alarmAt + late * Second), told);
            EXPECT_EQ(Count(action), told ? 0u : 1u);
            EXPECT_EQ(host.CallsStartingWith("ShowInformation").size(), told ? 1u : 0u);
            // Nothing sounds for an action that is not carried out.
            EXPECT_EQ(Count("PlayAlarmSound(/snd/alarm.wav)"), told ? 0u : 1u);
            EXPECT_FALSE(result.Warning);
            EXPECT_EQ(result.Countdown, IdleHint);
        }
    }
}

TEST_F(AlarmTick, TheMissedActionsBoxNamesTheActionAndItsMoment) {
    Arm(aePowerOff, 0, false);
    state.AlarmTime = FakeClock::At(2026, 12, 17, 23, 0, 0);
    // Eight hours late means a tick at 7:00 on the 18th. The box must still name the alarm's own
    // moment, 23:00 on the 17th, not the time it was found.
    TickAt(state.AlarmTime + 8 * 3600 * Second);
    EXPECT_THAT(host.CallsStartingWith("ShowInformation"),
                ElementsAre("ShowInformation(Vypnutí počítače naplánované na 17.12.2026 23:00:00 "
                            "se neprovedlo, protože počítač v tu dobu spal nebo program "
                            "neběžel. | Zmeškaný alarm)"));
}

// The sound failure box holds the action; dismissed after the minute is out,
// the action is missed all the same, and the box says it was the answer that
// came too late, not the computer.
TEST_F(AlarmTick, AnActionHeldByTheSoundFailureBoxPastTheMinuteIsToldNotCarriedOut) {
    for (const auto& [dismissedAfter, carriedOut] : {std::pair{59, true}, std::pair{61, false}}) {
        host.calls.clear();
        Arm(aeRestart, 0, false);
        state.AlarmSound = "/gone.mid";
        host.alarmSoundFails = true;
        TickAt(alarmAt);
        ASSERT_TRUE(host.SoundFailureBoxOpen());
        // Moves the clock without a tick. The alarm fired on time, so the lateness must be
        // measured again when the box is dismissed: 59 s still restarts, 61 s does not.
        clock.Set(alarmAt + dismissedAfter * Second);
        host.DismissSoundFailureBox();
        EXPECT_EQ(Count("RestartComputer"), carriedOut ? 1u : 0u) << dismissedAfter;
        if (carriedOut)
            EXPECT_THAT(host.CallsStartingWith("ShowInformation"), IsEmpty());
        else
            EXPECT_THAT(host.CallsStartingWith("ShowInformation"),
                        ElementsAre("ShowInformation(Restartování počítače naplánované na "
                                    "20.5.2031 6:30:00 se neprovedlo, protože hlášení programu "
                                    "bylo potvrzeno příliš pozdě. | Zmeškaný alarm)"));
    }
}

TEST(KeepAwakeReason, OnlyWhileAPowerActionIsArmed) {
    AlarmState state;
    state.AlarmTime = FakeClock::At(2026, 12, 17, 23, 0, 0);
    state.EventKind = aePowerOff;
    // Kind and time are already set here; the missing AlarmActive alone must be enough to give no
    // reason.
    EXPECT_EQ(KeepAwakeReason(state), std::nullopt);
    state.AlarmActive = true;
    EXPECT_EQ(KeepAwakeReason(state),
              std::optional<std::string>("Naplánováno vypnutí počítače na 17.12.2026 23:00:00"));
    for (const std::int32_t kind : {aeLogOff, aeStandby, aeRestart, aeHibernate}) {
        state.EventKind = kind;
        EXPECT_NE(KeepAwakeReason(state), std::nullopt) << kind;
    }
    // The elements of a braced list in a range-for must share one type, hence the cast beside
    // plain integers. Messages and unknown kinds give no reason even though the alarm is still
    // active.
    for (const std::int32_t kind : {int(aeMessage), 6, -1}) {
        state.EventKind = kind;
        EXPECT_EQ(KeepAwakeReason(state), std::nullopt) << kind;
    }
}

TEST_F(AlarmTick, RestoredAlarmPastItsWarningMomentWarnsAtTheFirstTick) {
    Arm(aePowerOff, 3600, true);
    // The warning was due at 5:30 and the first tick comes at 6:29. A pending warning is thus due
    // at any tick from its moment until the alarm, not just at the moment itself.
    TickAt(alarmAt - 60 * Second);
    EXPECT_EQ(warnings, 1);
    EXPECT_TRUE(state.AlarmActive);
    TickAt(alarmAt - 30 * Second);
    EXPECT_EQ(warnings, 1);
}

TEST_F(AlarmTick, UnknownKindKeepsThePreviousWarningLineAndFiresWithNoAction) {
    Arm(7, 60, true);
    TickAt(alarmAt - 30 * Second);
    // The dialog keeps the line it had (its own test lays that out).
    ASSERT_TRUE(result.Warning);
    // Two optionals are nested: the warning itself is present, but its line is empty because kind
    // 7 has no wording. A caller must check Line before using it.
    EXPECT_EQ(result.Warning->Line, std::nullopt);
    EXPECT_EQ(result.Info.Co, "");

    host.calls.clear();
    TickAt(alarmAt);
    EXPECT_FALSE(state.AlarmActive);
    EXPECT_THAT(host.calls, ElementsAre("CloseWarningDialog"));
    EXPECT_EQ(result.Countdown, IdleHint);
    EXPECT_EQ(result.Info.Za, NotSet);
}

TEST_F(AlarmTick, AlarmDueWhileTheWarningDialogIsOpenClosesItFirstAndFiresOnce) {
    Arm(aePowerOff, 60, true);
    TickAt(alarmAt - 30 * Second);
    ASSERT_TRUE(host.warningDialogShown);
    EXPECT_FALSE(state.WarningPending);
    TickAt(alarmAt - 10 * Second); // neither warns again nor fires
    EXPECT_EQ(warnings, 1);
    EXPECT_EQ(Count("PowerOffComputer"), 0u);

    host.calls.clear();
    TickAt(alarmAt);
    // The flag was set by TickAt when the warning came; the host's close call is what clears it.
    EXPECT_FALSE(host.warningDialogShown);
    EXPECT_THAT(host.calls, ElementsAre("CloseWarningDialog", "PowerOffComputer"));
    EXPECT_EQ(result.Countdown, IdleHint);
    // Firing cleared AlarmActive, so a later tick finds nothing armed and the count stays at one.
    TickAt(alarmAt + Second);
    EXPECT_EQ(Count("PowerOffComputer"), 1u);
}

TEST_F(AlarmTick, TheActionWaitsForTheSoundFailureBoxAndTicksMeanwhileNeverFireAgain) {
    Arm(aePowerOff, 0, false);
    state.AlarmSound = "/gone.mid";
    state.MessageText = "first";
    host.alarmSoundFails = true;
    TickAt(alarmAt);
    ASSERT_TRUE(host.SoundFailureBoxOpen());
    // The alarm is disarmed by the tick itself, before the sound is tried, so the ticks that run
    // while the box is open cannot fire it again.
    EXPECT_FALSE(state.AlarmActive);
    EXPECT_EQ(result.Countdown, IdleHint);
    // Each tick overwrites result, including the Fired value the waiting action came from. That
    // action has to keep what it needs for itself, since it runs long after its own tick.
    TickAt(alarmAt + Second);
    TickAt(alarmAt + 2 * Second);
    EXPECT_EQ(Count("PlayAlarmSound(/gone.mid)"), 1u);
    EXPECT_EQ(Count("PowerOffComputer"), 0u);

    // What is armed meanwhile does not change the action of the alarm that fired.
    Arm(aeMessage, 0, false);
    state.AlarmTime = alarmAt + 3600 * Second;
    // The clock stands two seconds past the alarm, well within the minute, so the held action is
    // carried out. The message armed meanwhile is an hour ahead and must stay armed.
    host.DismissSoundFailureBox();
    EXPECT_EQ(Count("PowerOffComputer"), 1u);
    EXPECT_THAT(host.CallsStartingWith("ShowMessageWindow"), IsEmpty());
    EXPECT_TRUE(state.AlarmActive);
}

TEST_F(AlarmTick, CancelConfirmedWhileTheWarningDialogIsOpenClosesItAndNeverFires) {
    Arm(aeLogOff, 60, true);
    TickAt(alarmAt - 30 * Second);
    ASSERT_TRUE(host.warningDialogShown);
    Zruitalarm1Click(host, CancelIfArmed(state, host));
    TickAt(alarmAt - 29 * Second); // the question is open: the tick goes on counting
    EXPECT_EQ(result.Info.Za, "0:00:29");
    // The yes runs the cancel callback now, not when the question was opened, so it acts on the
    // state as the ticks in between have left it.
    host.Answer(true);
    EXPECT_FALSE(host.warningDialogShown);
    EXPECT_FALSE(state.AlarmActive);
    TickAt(alarmAt + Second);
    EXPECT_THAT(host.calls, Not(Contains("LogOffUser")));
    EXPECT_EQ(result.Countdown, IdleHint);
    EXPECT_EQ(result.Info.Za, NotSet);
}

TEST_F(AlarmTick, AlarmDueWhileTheCancelQuestionIsOpenFiresOnceAndYesThenSaysNothing) {
    Arm(aeStandby, 0, false);
    clock.Set(alarmAt - Second);
    Zruitalarm1Click(host, CancelIfArmed(state, host));
    TickAt(alarmAt);
    EXPECT_EQ(Count("EnterStandby"), 1u);
    // A copy of the full list, not a count: after the yes, any further call at all, be it a box or
    // a window closing, makes the comparison fail.
    const auto before = host.calls;
    host.Answer(true);
    EXPECT_FALSE(state.AlarmActive);
    // Nothing was left to cancel: no confirmation of a cancel that did not happen.
    EXPECT_EQ(host.calls, before);
    TickAt(alarmAt + Second);
    EXPECT_EQ(Count("EnterStandby"), 1u);
}

} // namespace
} // namespace vecernice
