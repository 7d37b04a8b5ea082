// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/alarm_store.h"

#include "alarm/alarm_cancel.h"
#include "alarm/alarm_tick.h"
#include "alarm/arming.h"
#include "alarm/vocabulary.h"
#include "platform/linux/autostart_entry.h"
#include "platform/linux/posix_file_ops.h"
#include "platform/linux/xdg_login_entry.h"
#include "storage/saved_alarm.h"
#include "support/fake_alarm_host.h"
#include "support/fake_clock.h"
#include "temp_folder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace vecernice {
namespace {

using testing::FakeAlarmHost;
using testing::FakeClock;
using testing::TempFolder;

constexpr TDateTime Second = 1.0 / SecsPerDay;

/// The alarm as the shell's owner changes it, each change followed by its
/// save as the program makes it; the store is read back as a start after a
/// crash would read it.
class AfterEachCommit : public ::testing::Test {
protected:
    TempFolder home;
    ProgramPlaces places{"", home / "vecernice", "alice", home / "autostart", "/usr/bin/vecernice"};
    FakeClock clock{FakeClock::At(2030, 6, 10, 12, 0, 0)};
    FakeAlarmHost views;
    AlarmState alarm;
    PosixFileOps files;
    XdgLoginEntry entry{places.autostartFolder, places.programFile, files};

    void Commit(AlarmChange change) {
        ASSERT_EQ(SaveAlarmAfter(change, alarm, places, entry, files), std::nullopt);
    }

    void Arm(bool atClockTime, int inSeconds, int leadSeconds = 0) {
        ArmedAlarm armed;
        armed.AtTimeMode = atClockTime;
        armed.EventKind = aePowerOff;
        armed.AlarmTime = clock.Now() + inSeconds * Second;
        armed.LeadTime = leadSeconds * Second;
        armed.WarningPending = leadSeconds > 0;
        CommitArming(alarm, armed, clock);
        Commit(AlarmChange::Armed);
    }
    void Tick() {
        const TickResult result = Timer1Timer(alarm, clock);
        if (result.Fired)
            Commit(AlarmChange::Fired);
        else if (result.Warning)
            Commit(AlarmChange::Warned);
    }

    /// What a start after a kill finds: the alarm it restores, or none.
    [[nodiscard]] AlarmState Restored() const {
        AlarmState restored;
        (void)RestoreAlarm(restored, places.configFolder, places.userName, clock);
        return restored;
    }
    [[nodiscard]] bool LoginEntry() const {
        return std::filesystem::exists(places.autostartFolder + "/" + AutostartFileName);
    }
};

TEST_F(AfterEachCommit, AnArmedClockAlarmIsThereAndACancelledOneIsNot) {
    Arm(true, 3600);
    EXPECT_TRUE(Restored().AlarmActive);
    EXPECT_EQ(Restored().AlarmTime, alarm.AlarmTime);
    EXPECT_EQ(Restored().ArmedAt, alarm.ArmedAt);
    EXPECT_TRUE(LoginEntry());

    CancelAlarm(alarm, views);
    Commit(AlarmChange::Cancelled);
    EXPECT_FALSE(Restored().AlarmActive);
    EXPECT_FALSE(LoginEntry());
}

TEST_F(AfterEachCommit, AShownWarningIsNotShownAgainAndAFiredAlarmDoesNotComeBack) {
    Arm(true, 60, 30);
    EXPECT_TRUE(Restored().WarningPending);
    clock.AdvanceSeconds(30);
    Tick();
    EXPECT_TRUE(Restored().AlarmActive);
    EXPECT_FALSE(Restored().WarningPending);
    clock.AdvanceSeconds(30);
    Tick();
    EXPECT_FALSE(alarm.AlarmActive);
    EXPECT_FALSE(AlarmIsSaved(places.configFolder, places.userName));
    EXPECT_FALSE(LoginEntry());
}

// A delay alarm is never kept, and one that replaces a kept clock alarm
// clears it: a start must not bring back the alarm it replaced.
TEST_F(AfterEachCommit, ADelayAlarmIsNeverKeptAndClearsTheOneItReplaced) {
    Arm(true, 3600);
    Arm(false, 600, 60);
    EXPECT_FALSE(AlarmIsSaved(places.configFolder, places.userName));
    EXPECT_FALSE(LoginEntry());
    clock.AdvanceSeconds(540);
    Tick(); // its warning writes nothing
    EXPECT_FALSE(AlarmIsSaved(places.configFolder, places.userName));
}

// A restore changes nothing in the store: a saved alarm whose moment passed
// keeps its values until a later change writes "Alarm" = 0.
TEST_F(AfterEachCommit, ARestoreWritesNothing) {
    Arm(true, 60);
    clock.AdvanceSeconds(120);
    AlarmState fresh;
    (void)RestoreAlarm(fresh, places.configFolder, places.userName, clock);
    EXPECT_FALSE(fresh.AlarmActive);
    EXPECT_EQ(SaveAlarmAfter(AlarmChange::Restored, fresh, places, entry, files), std::nullopt);
    EXPECT_TRUE(AlarmIsSaved(places.configFolder, places.userName));
}

} // namespace
} // namespace vecernice
