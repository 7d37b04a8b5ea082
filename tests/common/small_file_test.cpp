#include "common/small_file.h"

#include "storage/temp_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace vecernice {
namespace {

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

} // namespace
} // namespace vecernice
