// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/small_file.h"

#include "storage/temp_folder.h"
#include "support/ordinary_user.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace vecernice {
namespace {

using testing::AsOrdinaryUser;
using testing::GiveToOrdinaryUser;
using testing::MakeUnreadableToOrdinaryUser;
using testing::TempFolder;
using testing::WriteBytes;

TEST(ReadSmallFile, TellsMissingUnreadableTooLargeAndRead) {
    TempFolder folder;
    EXPECT_EQ(ReadSmallFile(folder / "none", 10).status, FileRead::Missing);
    EXPECT_EQ(ReadSmallFile(folder.Path(), 10).status, FileRead::Unreadable);
    ASSERT_EQ(mkfifo((folder / "fifo").c_str(), 0600), 0);
    EXPECT_EQ(ReadSmallFile(folder / "fifo", 10).status, FileRead::Unreadable); // never blocks

    WriteBytes(folder / "ten", "0123456789");
    const FileRead whole = ReadSmallFile(folder / "ten", 10);
    EXPECT_EQ(whole.status, FileRead::Read);
    EXPECT_EQ(whole.bytes, "0123456789");
    const FileRead cut = ReadSmallFile(folder / "ten", 9);
    EXPECT_EQ(cut.status, FileRead::TooLarge);
    EXPECT_EQ(cut.bytes, "012345678");
}

TEST(ReadSmallFile, APermissionErrorIsUnreadableNotMissing) {
    // Another user's file, and a file in a folder the user may not enter.
    TempFolder folder;
    ASSERT_TRUE(GiveToOrdinaryUser(folder.Path()));
    WriteBytes(folder / "theirs", "x");
    ASSERT_TRUE(MakeUnreadableToOrdinaryUser(folder / "theirs"));
    std::filesystem::create_directory(folder / "closed");
    WriteBytes(folder / "closed/file", "x");
    ASSERT_TRUE(MakeUnreadableToOrdinaryUser(folder / "closed"));

    struct Case {
        std::string path;
        FileRead::Status status;
    };
    const Case cases[] = {
        {folder / "none", FileRead::Missing}, // the folder itself can be searched
        {folder / "theirs", FileRead::Unreadable},
        {folder / "closed/file", FileRead::Unreadable},
        {folder / "closed/none", FileRead::Unreadable}, // cannot tell it is not there
    };
    const int code = AsOrdinaryUser([&] {
        for (std::size_t i = 0; i < std::size(cases); ++i)
            if (ReadSmallFile(cases[i].path, 10).status != cases[i].status)
                return static_cast<int>(i) + 1;
        return 0;
    });
    std::filesystem::permissions(folder / "closed", std::filesystem::perms::owner_all);
    EXPECT_EQ(code, 0) << (code > 0 && code <= static_cast<int>(std::size(cases))
                               ? cases[code - 1].path
                               : "the child failed");
}

} // namespace
} // namespace vecernice
