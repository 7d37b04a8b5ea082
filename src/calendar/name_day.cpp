// SPDX-License-Identifier: GPL-3.0-or-later
#include "calendar/name_day.h"

#include <array>

namespace vecernice {

namespace {

// Added to the day of the month: the days before the month in a leap year, minus one.
constexpr std::array<int, 12> MonthConstants = {-1,  30,  59,  90,  120, 151,
                                                181, 212, 243, 273, 304, 334};

constexpr std::array<int, 12> LeapMonthLengths = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

struct Holiday {
    int month;
    int day;
    std::string_view firstShow;
    std::string_view tick;
};

constexpr std::array<Holiday, 9> Holidays = {{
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
}};

} // namespace

int NameDayIndex(int month, int day) {
    if (month < 1 || month > 12)
        return -1;
    const auto m = static_cast<std::size_t>(month - 1);
    if (day < 1 || day > LeapMonthLengths[m])
        return -1;
    return day + MonthConstants[m];
}

std::optional<std::string_view> HolidayText(int month, int day, TBannerWording wording) {
    for (const Holiday& h : Holidays) {
        if (h.month == month && h.day == day)
            return wording == TBannerWording::bwFirstShow ? h.firstShow : h.tick;
    }
    return std::nullopt;
}

std::string NameDayBannerText(const NameList& names, int month, int day, TBannerWording wording) {
    if (const auto holiday = HolidayText(month, day, wording))
        return std::string(*holiday);
    std::string text(NameDayPrefix);
    const int index = NameDayIndex(month, day);
    if (index >= 0 && static_cast<std::size_t>(index) < names.size())
        text += names[static_cast<std::size_t>(index)];
    return text;
}

std::string NameDayBannerText(const NameList& names, TDateTime today, TBannerWording wording) {
    const CivilDate date = DecodeDate(today);
    return NameDayBannerText(names, date.month, date.day, wording);
}

bool TickRewritesBanner(std::string_view bannerText, bool namesLoaded) {
    return namesLoaded && bannerText != NamesFileMissingText;
}

} // namespace vecernice
