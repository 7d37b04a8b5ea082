// Saving at close when the disk is full, the folder cannot be written or the
// storage fails half way: the failure is reported as the storage API says,
// the file that can be saved is saved, the previous content survives whole
// and the next start reads it.
#include "store_samples.h"
#include "temp_config.h"

#include "storage/colour_scheme.h"
#include "storage/file_ops.h"
#include "storage/saved_alarm.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <grp.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace vecernice::testing {
namespace {

constexpr const char* User = "tester";
const std::string FailedAlarm = "Failed to set data for 'Alarm'";

/// System calls of a failing disk: one of them fails with the given error,
/// a write only after it has written `bytesBefore` bytes of the file.
class FailingOps final : public FileOps {
public:
    enum Call { WriteCall, SyncCall, RenameCall };
    FailingOps(Call call, int error, std::size_t bytesBefore = 0)
        : call_(call)
        , error_(error)
        , budget_(bytesBefore) {}

    ssize_t Write(int fd, const void* data, std::size_t size) override {
        if (call_ != WriteCall)
            return FileOps::Write(fd, data, size);
        if (budget_ == 0) {
            errno = error_;
            return -1;
        }
        const std::size_t part = std::min(size, budget_);
        budget_ -= part;
        return FileOps::Write(fd, data, part);
    }
    int Sync(int fd) override {
        if (call_ != SyncCall)
            return FileOps::Sync(fd);
        errno = error_;
        return -1;
    }
    int Rename(const char* from, const char* to) override {
        if (call_ != RenameCall)
            return FileOps::Rename(from, to);
        errno = error_;
        return -1;
    }

private:
    Call call_;
    int error_;
    std::size_t budget_;
};

/// A folder with a saved alarm A and the green scheme, as a previous run left it.
class SaveFaults : public ::testing::Test {
protected:
    void SetUp() override {
        folder = config.Folder();
        ASSERT_EQ(ReplaceFile(RegistryPath(), ForeignStore), WriteOutcome::Written);
        ASSERT_FALSE(SaveAlarm(SampleAlarmA(), folder, User).has_value());
        ASSERT_EQ(SaveColourScheme(MoneyGreen, folder), WriteOutcome::Written);
        oldRegistry = FileBytes(RegistryPath());
    }

    [[nodiscard]] std::string RegistryPath() const { return folder + "/" + RegistryFileName; }
    [[nodiscard]] std::string ColourPath() const { return folder + "/" + ColourFileName; }

    /// Only the two files: no temporary file is left behind.
    [[nodiscard]] std::size_t FilesInFolder() const {
        std::size_t n = 0;
        for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder))
            ++n;
        return n;
    }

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
    FailingOps::Call call;
    int error;
    std::size_t bytesBefore;
};

void PrintTo(const StorageFault& value, std::ostream* out) {
    *out << value.name;
}

class FailingDisk : public SaveFaults, public ::testing::WithParamInterface<StorageFault> {};

TEST_P(FailingDisk, ReportsTheAlarmKeepsBothOldFilesAndTheNextStartReadsThem) {
    const StorageFault fault = GetParam();
    FailingOps ops(fault.call, fault.error, fault.bytesBefore);
    EXPECT_EQ(SaveAlarm(SampleAlarmB(), folder, User, ops), FailedAlarm);
    FailingOps colourOps(fault.call, fault.error, fault.bytesBefore);
    EXPECT_EQ(SaveColourScheme(InfoBackgroundColour, folder, colourOps), WriteOutcome::WriteFailed);
    EXPECT_EQ(FileBytes(RegistryPath()), oldRegistry);
    EXPECT_EQ(FileBytes(ColourPath()), "green\r\n");
    EXPECT_EQ(FilesInFolder(), 2u);
    ExpectNextStartReads(MoneyGreen);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, FailingDisk,
    ::testing::Values(StorageFault{"DiskFullAtFirstByte", FailingOps::WriteCall, ENOSPC, 0},
                      StorageFault{"DiskFullHalfWay", FailingOps::WriteCall, ENOSPC, 5},
                      StorageFault{"QuotaExceeded", FailingOps::WriteCall, EDQUOT, 3},
                      StorageFault{"FlushFails", FailingOps::SyncCall, EIO, 0},
                      StorageFault{"ReadOnlyFileSystemAtRename", FailingOps::RenameCall, EROFS, 0}),
    [](const ::testing::TestParamInfo<StorageFault>& info) { return info.param.name; });

TEST_F(SaveFaults, AFailedAlarmSaveStillLetsTheColourBeSaved) {
    FailingOps full(FailingOps::WriteCall, ENOSPC, 7);
    EXPECT_EQ(SaveAlarm(SampleAlarmB(), folder, User, full), FailedAlarm);
    EXPECT_EQ(SaveColourScheme(InfoBackgroundColour, folder), WriteOutcome::Written);
    EXPECT_EQ(FileBytes(RegistryPath()), oldRegistry);
    ExpectNextStartReads(InfoBackgroundColour);
}

/// Runs `body` in a child process and returns its exit code.
template <class Body>
int InChild(Body body) {
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(body());
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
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
        if (SaveColourScheme(InfoBackgroundColour, folder) != WriteOutcome::Written)
            return 12;
        return 0;
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(FileBytes(RegistryPath()), oldRegistry);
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
    EXPECT_EQ(SaveColourScheme(MoneyGreen, blocked), WriteOutcome::NotOpened);
    EXPECT_EQ(FileBytes(blocked), "not a folder");

    std::filesystem::remove(blocked);
    EXPECT_FALSE(SaveAlarm(SampleAlarmA(), blocked, User).has_value());
    EXPECT_EQ(SaveColourScheme(MoneyGreen, blocked), WriteOutcome::Written);
    AlarmState restored;
    EXPECT_EQ(RestoreAlarm(restored, blocked, User, FakeClock(FakeClock::At(2026, 6, 1))),
              CancelItem::Show);
    EXPECT_TRUE(SameAlarm(restored, SampleAlarmA()));
}

TEST_F(SaveFaults, AReadOnlyFolderSavesNothingAndKeepsTheOldFiles) {
    // Root may write anywhere, so the save runs as an ordinary user then.
    const bool root = ::geteuid() == 0;
    constexpr uid_t Nobody = 65534;
    if (root) {
        for (const auto& path :
             {config.Root(), config.Root() + "/config", folder, RegistryPath(), ColourPath()})
            ASSERT_EQ(::chown(path.c_str(), Nobody, Nobody), 0);
    }
    std::filesystem::permissions(folder, std::filesystem::perms::owner_read |
                                             std::filesystem::perms::owner_exec);
    const int code = InChild([&] {
        if (root &&
            (::setgroups(0, nullptr) != 0 || ::setgid(Nobody) != 0 || ::setuid(Nobody) != 0))
            return 10;
        if (SaveAlarm(SampleAlarmB(), folder, User).has_value())
            return 11; // a folder that cannot be written is not reported
        if (SaveColourScheme(InfoBackgroundColour, folder) != WriteOutcome::NotOpened)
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
    EXPECT_EQ(FileBytes(RegistryPath()), oldRegistry);
    EXPECT_EQ(FileBytes(ColourPath()), "green\r\n");
    EXPECT_EQ(FilesInFolder(), 2u);
}

} // namespace
} // namespace vecernice::testing
