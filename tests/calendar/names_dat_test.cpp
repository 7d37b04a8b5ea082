// SPDX-License-Identifier: GPL-3.0-or-later
#include "calendar/name_day.h"
#include "calendar/name_list.h"

#include "common/cp1250.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>

namespace vecernice {
namespace {

// The names.dat shipped beside the program.
class ShippedNamesFile : public ::testing::Test {
protected:
    static std::string Bytes() {
        std::ifstream in(VECERNICE_NAMES_DAT, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
};

TEST_F(ShippedNamesFile, Has366CrLfLinesInValidWindows1250) {
    const std::string bytes = Bytes();
    ASSERT_FALSE(bytes.empty());
    ASSERT_GE(bytes.size(), 2u);
    EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
    std::size_t lineEnds = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (byte == '\r') {
            ASSERT_LT(i + 1, bytes.size());
            EXPECT_EQ(bytes[i + 1], '\n') << "at byte " << i;
            ++lineEnds;
        } else if (byte == '\n') {
            EXPECT_GT(i, 0u);
            EXPECT_EQ(bytes[i - 1], '\r') << "at byte " << i;
        } else {
            EXPECT_GE(byte, 0x20) << "control byte at " << i;
            // The five bytes the code page leaves unassigned.
            for (const unsigned char unassigned : {0x81, 0x83, 0x88, 0x90, 0x98})
                EXPECT_NE(byte, unassigned) << "at byte " << i;
        }
    }
    EXPECT_EQ(lineEnds, 366u);
}

TEST_F(ShippedNamesFile, NoLineIsEmptyOrPadded) {
    const auto names = LoadNameList(VECERNICE_NAMES_DAT);
    ASSERT_TRUE(names.has_value());
    ASSERT_EQ(names->size(), 366u);
    for (std::size_t i = 0; i < names->size(); ++i) {
        const std::string& line = (*names)[i];
        EXPECT_FALSE(line.empty()) << "line " << i;
        EXPECT_NE(line.front(), ' ') << "line " << i;
        EXPECT_NE(line.back(), ' ') << "line " << i;
        EXPECT_EQ(Cp1250ToUtf8(Utf8ToCp1250(line)), line) << "line " << i;
    }
}

TEST_F(ShippedNamesFile, WellKnownNameDays) {
    const auto names = LoadNameList(VECERNICE_NAMES_DAT);
    ASSERT_TRUE(names.has_value());
    ASSERT_EQ(names->size(), 366u);
    struct Case {
        int month, day;
        std::string_view line;
    };
    const Case cases[] = {
        {1, 2, "Karina"},         {1, 23, "Zdeněk"},       {2, 14, "Valentýn"},
        {2, 22, "Petr"},          {2, 24, "Matěj"},        {2, 28, "Lumír"},
        {2, 29, "Horymír"},       {3, 1, "Bedřich"},       {3, 19, "Josef"},
        {4, 23, "Vojtěch"},       {4, 24, "Jiří"},         {5, 8, "Den vítězství"},
        {5, 24, "Jana"},          {6, 8, "Medard"},        {6, 15, "Vít"},
        {6, 24, "Jan"},           {6, 29, "Petr a Pavel"}, {7, 22, "Magdaléna"},
        {7, 25, "Jakub"},         {7, 26, "Anna"},         {8, 10, "Vavřinec"},
        {9, 1, "Linda a Samuel"}, {9, 16, "Ludmila"},      {9, 28, "Václav"},
        {10, 4, "František"},     {10, 16, "Havel"},       {11, 11, "Martin"},
        {11, 25, "Kateřina"},     {11, 30, "Ondřej"},      {12, 4, "Barbora"},
        {12, 6, "Mikuláš"},       {12, 13, "Lucie"},       {12, 16, "Albína"},
        {12, 24, "Adam a Eva"},   {12, 26, "Štěpán"},      {12, 31, "Silvestr"},
    };
    for (const Case& c : cases)
        EXPECT_EQ((*names)[static_cast<std::size_t>(NameDayIndex(c.month, c.day))], c.line)
            << c.day << "." << c.month << ".";
}

TEST_F(ShippedNamesFile, BannerOnChristmasEve) {
    const auto names = LoadNameList(VECERNICE_NAMES_DAT);
    ASSERT_TRUE(names.has_value());
    EXPECT_EQ(NameDayBannerText(*names, 12, 24, TBannerWording::bwTick), "Svátek má Adam a Eva");
}

} // namespace
} // namespace vecernice
