// SPDX-License-Identifier: GPL-3.0-or-later
#include "calendar/name_day.h"

#include "support/fake_clock.h"

#include <gtest/gtest.h>

namespace vecernice {
namespace {

using testing::FakeClock;
using W = TBannerWording;

// A list whose line n reads "n", so a banner shows which line it used.
NameList NumberedList(std::size_t count = 366) {
    NameList names;
    for (std::size_t i = 0; i < count; ++i)
        names.push_back(std::to_string(i));
    return names;
}

TEST(NameDayIndex, IsTheLeapYearDayOfTheYearMinusOne) {
    struct Case {
        int month, day, index;
    };
    const Case cases[] = {
        {1, 1, 0},    {1, 31, 30},   {2, 1, 31},    {2, 28, 58},   {2, 29, 59},  {3, 1, 60},
        {3, 31, 90},  {4, 1, 91},    {4, 30, 120},  {5, 1, 121},   {5, 8, 128},  {5, 31, 151},
        {6, 1, 152},  {6, 30, 181},  {7, 1, 182},   {7, 31, 212},  {8, 1, 213},  {8, 31, 243},
        {9, 1, 244},  {9, 30, 273},  {10, 1, 274},  {10, 31, 304}, {11, 1, 305}, {11, 30, 334},
        {12, 1, 335}, {12, 16, 350}, {12, 31, 365},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NameDayIndex(c.month, c.day), c.index) << c.day << "." << c.month << ".";
}

TEST(NameDayIndex, DatesThatDoNotExistGiveMinusOne) {
    const std::pair<int, int> cases[] = {{0, 1},  {13, 1}, {1, 0},   {1, 32},
                                         {2, 30}, {4, 31}, {12, 32}, {-1, -1}};
    for (const auto& [month, day] : cases)
        EXPECT_EQ(NameDayIndex(month, day), -1) << day << "." << month << ".";
}

TEST(HolidayText, NineHolidaysInBothWordings) {
    struct Case {
        int month, day;
        std::string_view firstShow, tick;
    };
    const Case cases[] = {
        {1, 1, "Dnes je Nový rok", "Dnes je Nový rok"},
        {1, 6, "Svátek mají Tři králové", "Svátek mají Tři králové"},
        {5, 1, "Dnes je Svátek práce", "Dnes je Svátek práce"},
        {5, 6, "Den osvobození", "Dnes je Den osvobození"},
        {7, 5, "Den slovanských věrozvěstů Cyrila a Metoděje",
         "Dnes je Den slovanských věrozvěstů Cyrila a Metoděje"},
        {7, 6, "Den upálení mistra Jana Husa", "Dnes je Den upálení mistra Jana Husa"},
        {10, 28, "Den vzniku samostatného československého státu",
         "Dnes je Den vzniku samostatného československého státu"},
        {11, 2, "Dnes je Památka zesnulých", "Dnes je Památka zesnulých"},
        {12, 25, "Dnes je Boží hod vánoční", "Dnes je Boží hod vánoční"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.day) + "." + std::to_string(c.month) + ".");
        EXPECT_EQ(HolidayText(c.month, c.day, W::bwFirstShow), c.firstShow);
        EXPECT_EQ(HolidayText(c.month, c.day, W::bwTick), c.tick);
        EXPECT_EQ(NameDayBannerText(NumberedList(), c.month, c.day, W::bwTick), c.tick);
    }
}

TEST(HolidayText, OrdinaryDaysHaveNone) {
    const std::pair<int, int> cases[] = {{5, 8}, {12, 24}, {12, 26}, {1, 2}, {11, 17}, {9, 28}};
    for (const auto& [month, day] : cases) {
        EXPECT_FALSE(HolidayText(month, day, W::bwFirstShow).has_value());
        EXPECT_FALSE(HolidayText(month, day, W::bwTick).has_value());
    }
}

TEST(NameDayBanner, OrdinaryDayShowsThePrefixAndTheDaysLine) {
    const NameList names = NumberedList();
    EXPECT_EQ(NameDayBannerText(names, 5, 8, W::bwTick), "Svátek má 128");
    EXPECT_EQ(NameDayBannerText(names, 5, 8, W::bwFirstShow), "Svátek má 128");
    EXPECT_EQ(NameDayBannerText(names, 2, 29, W::bwTick), "Svátek má 59");
    EXPECT_EQ(NameDayBannerText(names, 12, 31, W::bwTick), "Svátek má 365");
}

TEST(NameDayBanner, FollowsTheCalendarInLeapAndOtherYears) {
    const NameList names = NumberedList();
    struct Case {
        TDateTime today;
        std::string_view banner;
    };
    const Case cases[] = {
        {FakeClock::At(2024, 2, 29, 12), "Svátek má 59"},
        {FakeClock::At(2024, 3, 1), "Svátek má 60"},
        {FakeClock::At(2025, 2, 28, 23, 59, 59), "Svátek má 58"},
        {FakeClock::At(2025, 3, 1), "Svátek má 60"},
        {FakeClock::At(2026, 5, 6, 8), "Dnes je Den osvobození"},
        {FakeClock::At(2026, 5, 8, 8), "Svátek má 128"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NameDayBannerText(names, c.today, W::bwTick), c.banner);
}

TEST(NameDayBanner, NewYearIgnoresLineZero) {
    NameList names = NumberedList();
    names[0] = "Nikdo";
    EXPECT_EQ(NameDayBannerText(names, 1, 1, W::bwFirstShow), "Dnes je Nový rok");
    EXPECT_EQ(NameDayBannerText(names, 1, 1, W::bwTick), "Dnes je Nový rok");
}

TEST(NameDayBanner, SlavicApostlesDayChangesWordingAfterFirstShow) {
    const NameList names = NumberedList();
    EXPECT_EQ(NameDayBannerText(names, 7, 5, W::bwFirstShow),
              "Den slovanských věrozvěstů Cyrila a Metoděje");
    EXPECT_EQ(NameDayBannerText(names, 7, 5, W::bwTick),
              "Dnes je Den slovanských věrozvěstů Cyrila a Metoděje");
}

TEST(NameDayBanner, LineIsTakenUnchanged) {
    NameList names = NumberedList();
    names[350] = "  Albína a Ema  ";
    names[351] = "";
    EXPECT_EQ(NameDayBannerText(names, 12, 16, W::bwTick), "Svátek má   Albína a Ema  ");
    EXPECT_EQ(NameDayBannerText(names, 12, 17, W::bwTick), "Svátek má ");
}

TEST(NameDayBanner, ShortListNeverReadsPastItsEnd) {
    EXPECT_EQ(NameDayBannerText(NumberedList(128), 5, 8, W::bwTick), "Svátek má ");
    EXPECT_EQ(NameDayBannerText(NumberedList(129), 5, 8, W::bwTick), "Svátek má 128");
    EXPECT_EQ(NameDayBannerText(NameList{}, 12, 31, W::bwTick), "Svátek má ");
    EXPECT_EQ(NameDayBannerText(NameList{}, 12, 25, W::bwTick), "Dnes je Boží hod vánoční");
}

TEST(NameDayBanner, DateThatDoesNotExistShowsThePrefixAlone) {
    EXPECT_EQ(NameDayBannerText(NumberedList(), 13, 1, W::bwTick), "Svátek má ");
    EXPECT_EQ(NameDayBannerText(NumberedList(), 2, 30, W::bwTick), "Svátek má ");
}

TEST(TickRewritesBanner, OnlyOnceLoadedAndNeverOverTheMissingFileText) {
    EXPECT_TRUE(TickRewritesBanner("Svátek má Albína", true));
    EXPECT_TRUE(TickRewritesBanner("Den osvobození", true));
    EXPECT_TRUE(TickRewritesBanner("", true));
    EXPECT_FALSE(TickRewritesBanner("Soubor names.dat nebyl nalezen!", true));
    EXPECT_FALSE(TickRewritesBanner("Soubor names.dat nebyl nalezen!", false));
    EXPECT_FALSE(TickRewritesBanner("", false));
    // Only the exact text is the mark.
    EXPECT_TRUE(TickRewritesBanner("Soubor names.dat nebyl nalezen! ", true));
}

TEST(NameDayTexts, AreExact) {
    EXPECT_EQ(NameDayPrefix, "Svátek má ");
    EXPECT_EQ(NamesFileMissingText, "Soubor names.dat nebyl nalezen!");
    EXPECT_EQ(NamesFileName, "names.dat");
}

} // namespace
} // namespace vecernice
