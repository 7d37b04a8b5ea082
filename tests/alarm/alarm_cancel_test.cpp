// SPDX-License-Identifier: GPL-3.0-or-later
#include "alarm/alarm_cancel.h"
#include "alarm/vocabulary.h"
#include "support/fake_alarm_host.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace vecernice {
namespace {

using ::testing::ElementsAre;
using testing::FakeAlarmHost;

AlarmState ArmedWithWarning() {
    AlarmState s;
    s.AlarmActive = true;
    s.WarningPending = true;
    s.EventKind = aeRestart;
    s.AlarmTime = 47000.5;
    return s;
}

TEST(Zruitalarm1Click, AnsweredNoChangesNothing) {
    FakeAlarmHost host;
    host.cancelItemVisible = true;
    AlarmState s = ArmedWithWarning();
    Zruitalarm1Click(s, host);
    ASSERT_TRUE(host.QuestionOpen());
    host.Answer(false);
    EXPECT_TRUE(s.AlarmActive);
    EXPECT_TRUE(s.WarningPending);
    EXPECT_TRUE(host.cancelItemVisible);
    EXPECT_THAT(host.calls, ElementsAre("AskYesNo(Opravdu chcete zrušit alarm? | Zrušení alarmu)"));
}

TEST(Zruitalarm1Click, AnsweredYesDisarmsThenConfirms) {
    FakeAlarmHost host;
    AlarmState s = ArmedWithWarning();
    Zruitalarm1Click(s, host);
    // Nothing changes while the question is open.
    EXPECT_TRUE(s.AlarmActive);
    EXPECT_TRUE(s.WarningPending);
    host.Answer(true);
    EXPECT_FALSE(s.AlarmActive);
    EXPECT_FALSE(s.WarningPending);
    EXPECT_THAT(host.calls, ElementsAre("AskYesNo(Opravdu chcete zrušit alarm? | Zrušení alarmu)",
                                        "SetCancelItemVisible(false)", "CloseWarningDialog",
                                        "HideAlarmInfoWindow",
                                        "ShowInformation(Alarm byl zrušen. | Zrušení alarmu)"));
    // The countdown and the alarm-info fields wait for the next tick.
}

TEST(Zruitalarm1Click, WorksWhenNothingIsArmed) {
    FakeAlarmHost host;
    AlarmState s;
    Zruitalarm1Click(s, host);
    host.Answer(true);
    EXPECT_FALSE(s.AlarmActive);
    EXPECT_EQ(host.calls.back(), "ShowInformation(Alarm byl zrušen. | Zrušení alarmu)");
}

} // namespace
} // namespace vecernice
