// SPDX-License-Identifier: GPL-3.0-or-later
#include "calendar/clock_line.h"

#include <array>

namespace vecernice {

namespace {

constexpr std::array<std::string_view, 7> WeekdayWords = {
    "neděle  ", "pondělí  ", "úterý  ", "středa  ", "čtvrtek  ", "pátek  ", "sobota  ",
};

} // namespace

std::string_view WeekdayWord(int dayOfWeek) {
    if (dayOfWeek < 1 || dayOfWeek > static_cast<int>(WeekdayWords.size()))
        return {};
    return WeekdayWords[static_cast<std::size_t>(dayOfWeek - 1)];
}

ClockLine ClockLineFor(TDateTime now) {
    std::string date(WeekdayWord(DayOfWeek(now)));
    date += DateText(now);
    return {TimeText(now), std::move(date)};
}

} // namespace vecernice
