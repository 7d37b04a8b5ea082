// SPDX-License-Identifier: GPL-3.0-or-later
// Saving at close when the disk is full, the folder cannot be written or the
// storage fails half way: the failure is reported as the storage API says,
// the file that can be saved is saved, the previous content survives whole
// and the next start reads it.
#include "../storage/temp_folder.h"
#include "store_samples.h"
#include "temp_config.h"

#include "../storage/failing_file_ops.h"
#include "../support/ordinary_user.h"
#include "storage/colour_scheme.h"
#include "storage/saved_alarm.h"

#include <filesystem>
#include <fstream>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace vecernice::testing {
namespace {

constexpr const char* User = "tester";
const std::string FailedAlarm = "Failed to set data for 'Alarm'";

/// A folder with a saved alarm A and the green scheme, as a previous run left it.
class SaveFaults : public ::testing::Test {
protected:
    void SetUp() override {
        folder = config.Folder();
        ASSERT_EQ(ReplaceFile(RegistryPath(), ForeignStore), WriteOutcome::Written);
        ASSERT_FALSE(SaveAlarm(SampleAlarmA(), folder, User).has_value());
        ASSERT_EQ(WriteColourScheme(MoneyGreen, folder), WriteOutcome::Written);
        oldRegistry = ReadBytes(RegistryPath());
    }

    [[nodiscard]] std::string RegistryPath() const { return config.RegistryPath(); }
    [[nodiscard]] std::string ColourPath() const { return config.ColourPath(); }

    [[nodiscard]] std::size_t FilesInFolder() const { return config.FilesInFolder(); }

    /// The next start finds alarm A and the colour.
    void ExpectNextStartReads(Colour colour) const {
        AlarmState restored;
        const FakeClock clock(FakeClock::At(2026, 6, 1));
        EXPECT_EQ(RestoreAlarm(restored, folder, User, clock), CancelItem::Show);
        EXPECT_TRUE(SameAlarm(restored, SampleAlarmA()));
        EXPECT_EQ(LoadColourScheme(folder, Colour::Fixed(0, 0, 0)), colour);
    }

    TempConfig config;
    std::string folder;
    std::string oldRegistry;
};

struct StorageFault {
    const char* name;
    FailingFileOps::Step step;
};

void PrintTo(const StorageFault& value, std::ostream* out) {
    *out << value.name;
}

class FailingDisk : public SaveFaults, public ::testing::WithParamInterface<StorageFault> {};

TEST_P(FailingDisk, ReportsTheAlarmKeepsBothOldFilesAndTheNextStartReadsThem) {
    FailingFileOps ops(GetParam().step);
    EXPECT_EQ(SaveAlarm(SampleAlarmB(), folder, User, ops), FailedAlarm);
    FailingFileOps colourOps(GetParam().step);
    // Reported like the alarm: the message to show.
    EXPECT_EQ(SaveColourScheme(InfoBackgroundColour, folder, colourOps),
              "Cannot create file \"" + ColourPath() + "\".");
    EXPECT_EQ(ReadBytes(RegistryPath()), oldRegistry);
    EXPECT_EQ(ReadBytes(ColourPath()), "green\r\n");
    EXPECT_EQ(FilesInFolder(), 2u);
    ExpectNextStartReads(MoneyGreen);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, FailingDisk,
    ::testing::Values(StorageFault{"DiskFullHalfWay", FailingFileOps::FailWrite},
                      StorageFault{"FlushFails", FailingFileOps::FailSync},
                      StorageFault{"RenameFails", FailingFileOps::FailRename}),
    [](const ::testing::TestParamInfo<StorageFault>& info) { return info.param.name; });

TEST_F(SaveFaults, AFailedAlarmSaveStillLetsTheColourBeSaved) {
    FailingFileOps full(FailingFileOps::FailWrite);
    EXPECT_EQ(SaveAlarm(SampleAlarmB(), folder, User, full), FailedAlarm);
    EXPECT_EQ(WriteColourScheme(InfoBackgroundColour, folder), WriteOutcome::Written);
    EXPECT_EQ(ReadBytes(RegistryPath()), oldRegistry);
    ExpectNextStartReads(InfoBackgroundColour);
}

TEST_F(SaveFaults, AFileSizeLimitFailsTheBigSaveOnlyAndKeepsTheOldFile) {
    // The kernel refuses to grow a file past the limit, as on a full disk;
    // the long message no longer fits while the colour's one line does.
    AlarmState big = SampleAlarmB();
    big.MessageText = std::string(8192, 'x');
    const int code = InChild([&] {
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{512, 512};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
            return 10;
        if (SaveAlarm(big, folder, User) != FailedAlarm)
            return 11;
        if (WriteColourScheme(InfoBackgroundColour, folder) != WriteOutcome::Written)
            return 12;
        return 0;
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(ReadBytes(RegistryPath()), oldRegistry);
    EXPECT_EQ(FilesInFolder(), 2u);
    ExpectNextStartReads(InfoBackgroundColour);
}

TEST_F(SaveFaults, AFolderThatCannotBeCreatedSavesNothingSilentlyAndLaterSavesWork) {
    // Something else took the folder's name: nothing can be opened, which the
    // store treats as "cannot open the key": no message, nothing written.
    const std::string blocked = config.Root() + "/other/vecernice";
    std::filesystem::create_directories(config.Root() + "/other");
    std::ofstream(blocked) << "not a folder";
    EXPECT_FALSE(SaveAlarm(SampleAlarmB(), blocked, User).has_value());
    EXPECT_EQ(WriteColourScheme(MoneyGreen, blocked), WriteOutcome::NotOpened);
    EXPECT_EQ(ReadBytes(blocked), "not a folder");

    std::filesystem::remove(blocked);
    EXPECT_FALSE(SaveAlarm(SampleAlarmA(), blocked, User).has_value());
    EXPECT_EQ(WriteColourScheme(MoneyGreen, blocked), WriteOutcome::Written);
    AlarmState restored;
    EXPECT_EQ(RestoreAlarm(restored, blocked, User, FakeClock(FakeClock::At(2026, 6, 1))),
              CancelItem::Show);
    EXPECT_TRUE(SameAlarm(restored, SampleAlarmA()));
}

TEST_F(SaveFaults, AReadOnlyFolderSavesNothingAndKeepsTheOldFiles) {
    // Root may write anywhere, so the save runs as an ordinary user.
    for (const auto& path :
         {config.Root(), config.Root() + "/config", folder, RegistryPath(), ColourPath()})
        ASSERT_TRUE(GiveToOrdinaryUser(path));
    std::filesystem::permissions(folder, std::filesystem::perms::owner_read |
                                             std::filesystem::perms::owner_exec);
    const int code = AsOrdinaryUser([&] {
        if (SaveAlarm(SampleAlarmB(), folder, User).has_value())
            return 11; // a folder that cannot be written is not reported
        if (WriteColourScheme(InfoBackgroundColour, folder) != WriteOutcome::NotOpened)
            return 12;
        AlarmState restored;
        if (RestoreAlarm(restored, folder, User, FakeClock(FakeClock::At(2026, 6, 1))) !=
                CancelItem::Show ||
            !SameAlarm(restored, SampleAlarmA()))
            return 13;
        if (LoadColourScheme(folder, Colour::Fixed(0, 0, 0)) != MoneyGreen)
            return 14;
        return 0;
    });
    EXPECT_EQ(code, 0);
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
    EXPECT_EQ(ReadBytes(RegistryPath()), oldRegistry);
    EXPECT_EQ(ReadBytes(ColourPath()), "green\r\n");
    EXPECT_EQ(FilesInFolder(), 2u);
}

} // namespace
} // namespace vecernice::testing
