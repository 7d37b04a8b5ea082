// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/colour_scheme.h"

#include "failing_file_ops.h"
#include "temp_folder.h"

#include <array>
#include <filesystem>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <sys/stat.h>

namespace vecernice {
namespace {

using namespace std::string_literals;
using testing::FailingFileOps;
using testing::GoldenPath;
using testing::ModeOf;
using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

/// A current colour unlike every scheme's, to tell "kept" from "set".
const Colour Current = Colour::Fixed(1, 2, 3);

struct FileCase {
    std::string bytes;
    Colour expected;
};

TEST(ColourSchemeFile, OnlyAnExactFirstLineChoosesTheScheme) {
    const FileCase cases[] = {
        {"yellow\r\n", InfoBackgroundColour},
        {"gray\r\n", ScrollBarColour},
        {"green\r\n", MoneyGreen},
        {"blue\r\n", SkyBlue},
        {"classic\r\n", ButtonFaceColour},
        {"green\r\nyellow\r\nmore text\r\n", MoneyGreen},
        {"gray", ScrollBarColour},
        {"classic\n", ButtonFaceColour},
        {"yellow\rblue\r", InfoBackgroundColour},
        {"\xEF\xBB\xBFgreen\r\n", MoneyGreen},
        {"", SkyBlue},
        {"\r\n", Current},
        {"\r\nblue\r\n", Current},
        {"Blue\r\n", Current},
        {"blue \r\n", Current},
        {" blue\r\n", Current},
        {"blue\t", Current},
        {"bluegreen", Current},
        {"blue\0\r\n"s, Current},
        {"\xFF\xFE"
         "b\0l\0u\0e\0"s,
         Current},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(ColourOfSchemeFile(c.bytes, Current), c.expected);
    }
}

TEST(ColourScheme, ItemsColoursAndSelectionAgree) {
    for (int item = csClassic; item <= csYellow; ++item) {
        const auto colour = ComboBox4ClickColour(item);
        ASSERT_TRUE(colour);
        EXPECT_EQ(SelectSchemeEntry(*colour), item);
    }
    EXPECT_EQ(ComboBox4ClickColour(csBlue), SkyBlue);
    EXPECT_EQ(ComboBox4ClickColour(csGreen), MoneyGreen);
    EXPECT_EQ(ComboBox4ClickColour(-1), std::nullopt);
    EXPECT_EQ(ComboBox4ClickColour(5), std::nullopt);
    EXPECT_EQ(SelectSchemeEntry(Current), std::nullopt);
}

// The program's captions, words, colours and orders, once, byte for byte; the
// colour list of the main window is filled from this table.
TEST(ColourSchemeTable, RowsAreTheProgramsSchemes) {
    struct Expected {
        TColourScheme value;
        std::string caption;
        std::string word;
        Colour colour;
    };
    const Expected expected[] = {
        {csClassic, "Klasická", "classic", ButtonFaceColour},
        {csBlue, "Modrá", "blue", SkyBlue},
        {csGray, "Šedá", "gray", ScrollBarColour},
        {csGreen, "Zelená", "green", MoneyGreen},
        {csYellow, "Žlutá", "yellow", InfoBackgroundColour},
    };
    ASSERT_EQ(ColourSchemeTable.size(), std::size(expected));
    for (std::size_t i = 0; i < ColourSchemeTable.size(); ++i) {
        const ColourSchemeRow& row = ColourSchemeTable[i];
        SCOPED_TRACE(expected[i].word);
        EXPECT_EQ(row.Value, expected[i].value);
        EXPECT_EQ(row.Caption, expected[i].caption);
        EXPECT_EQ(row.FileWord, expected[i].word);
        EXPECT_EQ(row.WindowColour, expected[i].colour);
    }
    EXPECT_EQ(DesignScheme, csBlue);
}

TEST(ColourSchemeTable, OrdersAreTheProgramsOnes) {
    using Order = std::array<TColourScheme, 5>;
    EXPECT_EQ(SchemeOrder(&ColourSchemeRow::LoadRank),
              (Order{csYellow, csGray, csGreen, csBlue, csClassic}));
    EXPECT_EQ(SchemeOrder(&ColourSchemeRow::SelectRank),
              (Order{csBlue, csClassic, csGray, csGreen, csYellow}));
    EXPECT_EQ(SchemeOrder(&ColourSchemeRow::SaveRank),
              (Order{csYellow, csGreen, csBlue, csClassic, csGray}));
}

// Two schemes with one caption, word or colour could not be told apart: the
// list, the file or the selection would show the wrong one.
TEST(ColourSchemeTable, CaptionsWordsAndColoursAreUnique) {
    for (std::size_t i = 0; i < ColourSchemeTable.size(); ++i) {
        for (std::size_t j = i + 1; j < ColourSchemeTable.size(); ++j) {
            const ColourSchemeRow& a = ColourSchemeTable[i];
            const ColourSchemeRow& b = ColourSchemeTable[j];
            SCOPED_TRACE(std::string(a.FileWord) + " " + std::string(b.FileWord));
            EXPECT_NE(a.Caption, b.Caption);
            EXPECT_NE(a.FileWord, b.FileWord);
            EXPECT_NE(a.WindowColour, b.WindowColour);
        }
    }
}

TEST(ColourScheme, ColoursCompareByIdentityNotByShade) {
    EXPECT_NE(Colour::Fixed(0, 0, 0), ScrollBarColour);
    EXPECT_NE(Colour::Fixed(0, 0, 0), ButtonFaceColour);
    EXPECT_NE(ScrollBarColour, ButtonFaceColour);
    EXPECT_NE(Colour::Fixed(166, 202, 241), SkyBlue);
    EXPECT_EQ(Colour::Fixed(166, 202, 240), SkyBlue);
    EXPECT_EQ(SelectSchemeEntry(Colour::Fixed(0, 0, 0)), std::nullopt);
    EXPECT_EQ(SchemeFileText(Colour::Fixed(0, 0, 0)), "");
}

class ColourFile : public ::testing::Test {
protected:
    [[nodiscard]] std::string File() const { return folder_ / "Color.dat"; }
    TempFolder folder_;
};

TEST_F(ColourFile, EachSchemeIsSavedAsItsGoldenFileAndLoadsBack) {
    for (int item = csClassic; item <= csYellow; ++item) {
        const std::string word(ColourSchemeTable[static_cast<std::size_t>(item)].FileWord);
        SCOPED_TRACE(word);
        const Colour colour = *ComboBox4ClickColour(item);
        ASSERT_EQ(WriteColourScheme(colour, folder_.Path()), WriteOutcome::Written);
        EXPECT_EQ(ReadBytes(File()), ReadBytes(GoldenPath("color/" + word + ".dat")));
        EXPECT_EQ(ModeOf(File()), 0600u);

        const Colour loaded = LoadColourScheme(folder_.Path(), Current);
        EXPECT_EQ(loaded, colour);
        EXPECT_EQ(SelectSchemeEntry(loaded), item);
    }
    EXPECT_EQ(ReadBytes(GoldenPath("color/blue.dat")), "blue\r\n");
}

TEST_F(ColourFile, AnUnknownColourIsSavedAsAnEmptyFile) {
    WriteBytes(File(), "green\r\n");
    ASSERT_EQ(WriteColourScheme(Current, folder_.Path()), WriteOutcome::Written);
    EXPECT_EQ(ReadBytes(File()), ReadBytes(GoldenPath("color/empty.dat")));
    EXPECT_EQ(LoadColourScheme(folder_.Path(), Current), SkyBlue);
}

TEST_F(ColourFile, AMissingFileIsCreatedEmptyAndGivesSkyBlue) {
    const std::string nested = folder_ / "config/vecernice";
    const mode_t old = umask(0);
    const Colour loaded = LoadColourScheme(nested, Current);
    umask(old);
    EXPECT_EQ(loaded, SkyBlue);
    ASSERT_TRUE(std::filesystem::is_regular_file(nested + "/Color.dat"));
    EXPECT_EQ(std::filesystem::file_size(nested + "/Color.dat"), 0u);
    EXPECT_EQ(ModeOf(nested + "/Color.dat"), 0600u);
    EXPECT_EQ(ModeOf(nested), 0700u);
    EXPECT_EQ(ModeOf(folder_ / "config"), 0700u);
}

TEST_F(ColourFile, LoadingLeavesAnExistingFileAlone) {
    WriteBytes(File(), "green\r\nyellow\r\n");
    EXPECT_EQ(LoadColourScheme(folder_.Path(), Current), MoneyGreen);
    EXPECT_EQ(ReadBytes(File()), "green\r\nyellow\r\n");
    // The later lines are gone after the next save.
    ASSERT_EQ(WriteColourScheme(MoneyGreen, folder_.Path()), WriteOutcome::Written);
    EXPECT_EQ(ReadBytes(File()), "green\r\n");
}

TEST_F(ColourFile, AFileThatCannotBeReadKeepsTheCurrentColour) {
    std::filesystem::create_directory(File());
    EXPECT_EQ(LoadColourScheme(folder_.Path(), Current), Current);
}

TEST_F(ColourFile, ASaveThatFailsHalfWayKeepsThePreviousFile) {
    WriteBytes(File(), "yellow\r\n");
    FailingFileOps failing(FailingFileOps::FailWrite);
    EXPECT_EQ(WriteColourScheme(ButtonFaceColour, folder_.Path(), failing),
              WriteOutcome::WriteFailed);
    EXPECT_EQ(ReadBytes(File()), "yellow\r\n");
}

} // namespace
} // namespace vecernice
