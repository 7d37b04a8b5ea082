// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calendar/name_list.h"
#include "common/datetime.h"

#include <optional>
#include <string>
#include <string_view>

namespace vecernice {

/// Which of the two holiday wordings the banner uses.
enum class TBannerWording {
    bwFirstShow, ///< once, when the main window is first shown
    bwTick,      ///< on every alarm tick
};

/// Put in front of the day's line of the name list (one trailing blank).
inline constexpr std::string_view NameDayPrefix = "Svátek má ";

/// The banner for the whole run when "names.dat" is missing.
inline constexpr std::string_view NamesFileMissingText = "Soubor names.dat nebyl nalezen!";

/// The line of the name list for a date: the day of the year counted in a leap
/// year, minus one (29 February = 59, 1 March = 60 in every year); -1 for a
/// month outside 1..12 or a day outside that month's leap-year length.
[[nodiscard]] int NameDayIndex(int month, int day);

/// The holiday text of a date in the given wording; nothing on an ordinary day.
[[nodiscard]] std::optional<std::string_view> HolidayText(int month, int day,
                                                          TBannerWording wording);

/// The banner for a date: the holiday text, or "Svátek má " + the day's line.
/// A list too short for the day (or a date that does not exist) gives the
/// prefix alone; nothing is read past the end of the list.
[[nodiscard]] std::string NameDayBannerText(const NameList& names, int month, int day,
                                            TBannerWording wording);

/// The banner for the date of a local moment.
[[nodiscard]] std::string NameDayBannerText(const NameList& names, TDateTime today,
                                            TBannerWording wording);

/// Whether the tick rewrites the banner: only once the list has been loaded,
/// and never while the banner shows the missing-file text.
[[nodiscard]] bool TickRewritesBanner(std::string_view bannerText, bool namesLoaded);

} // namespace vecernice
