// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/atomic_file.h"

#include "failing_file_ops.h"
#include "temp_folder.h"

#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>

namespace vecernice {
namespace {

using testing::FailingFileOps;
using testing::ModeOf;
using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

TEST(ReplaceFile, ReplacesTheContentWithAPrivateFile) {
    TempFolder folder;
    const std::string path = folder / "a/b/file";
    ASSERT_EQ(ReplaceFile(path, "one"), WriteOutcome::Written);
    EXPECT_EQ(ReadBytes(path), "one");
    chmod(path.c_str(), 0644);
    ASSERT_EQ(ReplaceFile(path, "two"), WriteOutcome::Written);
    EXPECT_EQ(ReadBytes(path), "two");
    EXPECT_EQ(ModeOf(path), 0600u);
    EXPECT_EQ(ModeOf(folder / "a"), 0700u);
    EXPECT_EQ(ModeOf(folder / "a/b"), 0700u);
}

TEST(ReplaceFile, AFailureAtAnyStepKeepsTheOldFileAndLeavesNoTemporary) {
    for (const auto step :
         {FailingFileOps::FailWrite, FailingFileOps::FailSync, FailingFileOps::FailRename}) {
        TempFolder folder;
        WriteBytes(folder / "file", "old content");
        FailingFileOps failing(step);
        EXPECT_EQ(ReplaceFile(folder / "file", std::string(100000, 'n'), failing),
                  WriteOutcome::WriteFailed);
        EXPECT_EQ(ReadBytes(folder / "file"), "old content");
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()),
                                std::filesystem::directory_iterator()),
                  1);
    }
}

TEST(ReplaceFile, RemovesOnlyStaleTemporariesLeftByKilledSaves) {
    TempFolder folder;
    const auto age = [&](const std::string& name, int seconds) {
        WriteBytes(folder / name, "partial");
        const timespec times[2] = {{time(nullptr) - seconds, 0}, {time(nullptr) - seconds, 0}};
        utimensat(AT_FDCWD, (folder / name).c_str(), times, 0);
    };
    age("file.Ab3dEf", 3600);  // killed an hour ago
    age("file.Zz9yXw", 5);     // another copy saving right now
    age("other.Ab3dEf", 3600); // not ours
    age("file.Ab3dEfg", 3600); // not a temporary name
    ASSERT_EQ(ReplaceFile(folder / "file", "new"), WriteOutcome::Written);
    EXPECT_FALSE(std::filesystem::exists(folder / "file.Ab3dEf"));
    EXPECT_TRUE(std::filesystem::exists(folder / "file.Zz9yXw"));
    EXPECT_TRUE(std::filesystem::exists(folder / "other.Ab3dEf"));
    EXPECT_TRUE(std::filesystem::exists(folder / "file.Ab3dEfg"));
    EXPECT_EQ(ReadBytes(folder / "file"), "new");
}

TEST(ReplaceFile, AFolderThatCannotBeCreatedIsNotOpened) {
    TempFolder folder;
    WriteBytes(folder / "plain", "x");
    EXPECT_EQ(ReplaceFile(folder / "plain/sub/file", "y"), WriteOutcome::NotOpened);
    EXPECT_FALSE(EnsureFolder(folder / "plain"));
    EXPECT_FALSE(EnsureFolder(""));
    EXPECT_EQ(ReadBytes(folder / "plain"), "x");
}

TEST(CreateEmptyFile, NeverTouchesWhatIsAlreadyThere) {
    TempFolder folder;
    EXPECT_TRUE(CreateEmptyFile(folder / "new/empty"));
    EXPECT_EQ(std::filesystem::file_size(folder / "new/empty"), 0u);
    EXPECT_EQ(ModeOf(folder / "new/empty"), 0600u);
    WriteBytes(folder / "full", "keep");
    EXPECT_FALSE(CreateEmptyFile(folder / "full"));
    EXPECT_EQ(ReadBytes(folder / "full"), "keep");
}

} // namespace
} // namespace vecernice
