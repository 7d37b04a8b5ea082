// SPDX-License-Identifier: GPL-3.0-or-later
#include "alarm/alarm_cancel.h"
#include "alarm/vocabulary.h"
#include "support/fake_alarm_host.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vecernice {
namespace {

using ::testing::ElementsAre;
using testing::FakeAlarmHost;

// Checks cancelling an alarm in two parts: CancelAlarm, which clears the state and closes windows
// through the host, and Zruitalarm1Click, which asks first and leaves the cancelling to a
// callback. The fake host records each request as text, so the tests compare both wording and
// order. The state built here has both flags set, so a cancel that clears just one of them fails.
AlarmState ArmedWithWarning() {
    AlarmState s;
    s.AlarmActive = true;
    s.WarningPending = true;
    s.EventKind = aeRestart;
    s.AlarmTime = 47000.5;
    return s;
}

TEST(CancelAlarm, DisarmsAndClosesTheWarningDialogAndTheAlarmInfo) {
    FakeAlarmHost host;
    AlarmState s = ArmedWithWarning();
    CancelAlarm(s, host);
    EXPECT_FALSE(s.AlarmActive);
    EXPECT_FALSE(s.WarningPending);
    EXPECT_THAT(host.calls, ElementsAre("CloseWarningDialog", "HideAlarmInfoWindow"));
}

TEST(Zruitalarm1Click, OnlyYesCancelsAndOnlyACancelIsConfirmed) {
    const std::string question = "AskYesNo(Opravdu chcete zrušit alarm? | Zrušení alarmu)";
    const std::string done = "ShowInformation(Alarm byl zrušen. | Zrušení alarmu)";
    struct Case {
        const char* name;
        bool yes;
        bool cancelled; // what the cancel of the asked alarm reports
        std::vector<std::string> calls;
        int cancels;
    };
    const Case cases[] = {
        {"no", false, true, {question}, 0},
        {"yes", true, true, {question, done}, 1},
        // The asked alarm fired or was replaced while the question was open.
        {"yes, alarm gone", true, false, {question}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeAlarmHost host;
        int cancels = 0;
        // The call returns with the question still open; the callback runs later, inside Answer.
        // The locals it captures by reference must therefore outlive the answer, which they do
        // within this round of the loop.
        Zruitalarm1Click(host, [&] {
            ++cancels;
            return c.cancelled;
        });
        ASSERT_TRUE(host.QuestionOpen());
        // Nothing is cancelled while the question is open.
        EXPECT_EQ(cancels, 0);
        host.Answer(c.yes);
        EXPECT_EQ(cancels, c.cancels);
        EXPECT_EQ(host.calls, c.calls);
    }
}

} // namespace
} // namespace vecernice
