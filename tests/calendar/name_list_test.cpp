// SPDX-License-Identifier: GPL-3.0-or-later
#include "calendar/name_list.h"

#include "support/ordinary_user.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace vecernice {
namespace {

using namespace std::string_literals;

TEST(ParseNameList, LineEnds) {
    struct Case {
        const char* what;
        std::string bytes;
        NameList lines;
    };
    const Case cases[] = {
        {"CR LF", "Karina\r\nRadmila\r\n", {"Karina", "Radmila"}},
        {"lone CR", "Karina\rRadmila\r", {"Karina", "Radmila"}},
        {"lone LF", "Karina\nRadmila\n", {"Karina", "Radmila"}},
        {"mixed", "a\r\nb\rc\nd", {"a", "b", "c", "d"}},
        {"last line without an end", "a\r\nb", {"a", "b"}},
        {"empty file", "", {}},
        {"one end only", "\r\n", {""}},
        {"empty lines kept", "a\r\n\r\n\nb\r\r\n", {"a", "", "", "b", ""}},
        {"LF CR is two ends", "a\n\rb", {"a", "", "b"}},
        {"blanks kept", "  Adam a Eva \t\r\n ", {"  Adam a Eva \t", " "}},
        {"NUL bytes kept", "a\0b\r\n\0"s, {"a\0b"s, "\0"s}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseNameList(c.bytes), c.lines) << c.what;
}

TEST(ParseNameList, ConvertsWindows1250ToUtf8) {
    // "Čeněk", "Šárka", "Žofie", "Ťáďa" in Windows-1250.
    const std::string bytes = "\xC8"
                              "en\xECk\r\n\x8A\xE1rka\r\n\x8Eofie\r\n\x8D\xE1\xEF"
                              "a\r\n";
    EXPECT_EQ(ParseNameList(bytes), (NameList{"Čeněk", "Šárka", "Žofie", "Ťáďa"}));
}

TEST(ParseNameList, HugeLineIsKeptWhole) {
    const std::string huge(3'000'000, 'x');
    const NameList lines = ParseNameList(huge + "\r\nb");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], huge);
    EXPECT_EQ(lines[1], "b");
}

TEST(ParseNameList, AnyBytesGiveLinesWithoutEnds) {
    std::mt19937 random(20261216);
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<int> length(0, 2000);
    for (int round = 0; round < 300; ++round) {
        std::string bytes(static_cast<std::size_t>(length(random)), '\0');
        for (char& c : bytes)
            c = static_cast<char>(byte(random));
        const NameList lines = ParseNameList(bytes);
        std::size_t ends = 0;
        for (std::size_t i = 0; i < bytes.size(); ++i)
            if (bytes[i] == '\n' ||
                (bytes[i] == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n')))
                ++ends;
        const bool openLast = !bytes.empty() && bytes.back() != '\r' && bytes.back() != '\n';
        EXPECT_EQ(lines.size(), ends + (openLast ? 1 : 0));
        for (const std::string& line : lines)
            EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos);
    }
}

TEST(ParseNameList, EveryByteValue) {
    std::string bytes;
    for (int b = 0; b < 256; ++b)
        bytes += static_cast<char>(b);
    const NameList lines = ParseNameList(bytes);
    // 0x0A ends the first line, 0x0D the second (lone CR); the rest is the third.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].size(), 10u);
    EXPECT_EQ(lines[1], "\x0B\x0C");
}

class NamesFile : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "vecernice-names-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::filesystem::path Write(const std::string& bytes) {
        const auto file = folder_ / "names.dat";
        std::ofstream(file, std::ios::binary) << bytes;
        return file;
    }

    std::filesystem::path folder_;
};

TEST_F(NamesFile, LoadsTheLines) {
    const auto names = LoadNameList(Write("Karina\r\n\xC8"
                                          "estm\xEDr\r\n  \r\n"));
    ASSERT_TRUE(names.has_value());
    EXPECT_EQ(*names, (NameList{"Karina", "Čestmír", "  "}));
}

TEST_F(NamesFile, EmptyFileIsAnEmptyList) {
    const auto names = LoadNameList(Write(""));
    ASSERT_TRUE(names.has_value());
    EXPECT_TRUE(names->empty());
}

TEST_F(NamesFile, MissingFileGivesNothing) {
    EXPECT_FALSE(LoadNameList(folder_ / "names.dat").has_value());
    EXPECT_FALSE(LoadNameList(folder_ / "nowhere" / "names.dat").has_value());
    EXPECT_FALSE(LoadNameList("").has_value());
}

TEST_F(NamesFile, FolderInPlaceOfTheFileGivesNothing) {
    std::filesystem::create_directory(folder_ / "names.dat");
    EXPECT_FALSE(LoadNameList(folder_ / "names.dat").has_value());
}

TEST_F(NamesFile, ReadsNoMoreThanTheLimit) {
    std::string bytes = "a\r\n";
    bytes += std::string(NamesFileMaxBytes, 'x');
    const auto names = LoadNameList(Write(bytes));
    ASSERT_TRUE(names.has_value());
    ASSERT_EQ(names->size(), 2u);
    EXPECT_EQ((*names)[1].size(), NamesFileMaxBytes - 3);
}

TEST_F(NamesFile, SpecialFilesGiveNothingWithoutBlocking) {
    EXPECT_FALSE(LoadNameList("/dev/zero").has_value());
    const auto pipe = folder_ / "names.dat";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_FALSE(LoadNameList(pipe).has_value());
}

TEST_F(NamesFile, UnreadableFileGivesNothing) {
    // Not an empty list: the banner shows the missing-file text, not a blank name.
    ASSERT_TRUE(testing::GiveToOrdinaryUser(folder_.string()));
    const auto file = Write("Karina\r\n");
    ASSERT_TRUE(testing::MakeUnreadableToOrdinaryUser(file.string()));
    EXPECT_EQ(testing::AsOrdinaryUser([&] { return LoadNameList(file).has_value() ? 1 : 0; }), 0);
}

TEST_F(NamesFile, SymbolicLinkToAFileIsFollowed) {
    const auto target = folder_ / "real.dat";
    std::ofstream(target, std::ios::binary) << "Karina\r\n";
    std::filesystem::create_symlink(target, folder_ / "names.dat");
    const auto names = LoadNameList(folder_ / "names.dat");
    ASSERT_TRUE(names.has_value());
    EXPECT_EQ(*names, NameList{"Karina"});
}

} // namespace
} // namespace vecernice
