// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>

namespace vecernice {

/// A moment or a span: days since 30 December 1899, the time of day as the
/// fraction (one hour is 1/24). Moments are local civil time.
using TDateTime = double;

inline constexpr double HoursPerDay = 24.0;
inline constexpr double SecsPerDay = 86400.0;
inline constexpr long long MSecsPerDay = 86400000LL;

struct CivilDate {
    int year = 0;
    int month = 0;
    int day = 0;
};

struct CivilTime {
    int hour = 0;
    int minute = 0;
    int second = 0;
    int msec = 0;
};

[[nodiscard]] bool IsLeapYear(int year);
[[nodiscard]] int DaysInMonth(int year, int month);

/// The date as days since 30 December 1899; nothing for a date that does not
/// exist (month outside 1..12, day beyond the month's length, year outside 1..9999).
[[nodiscard]] std::optional<TDateTime> EncodeDate(int year, int month, int day);
/// The time of day as a fraction of a day; nothing outside 0..23, 0..59, 0..59, 0..999.
[[nodiscard]] std::optional<TDateTime> EncodeTime(int hour, int minute, int second, int msec = 0);

/// The civil date of a moment (the whole days part).
[[nodiscard]] CivilDate DecodeDate(TDateTime value);
/// The time of day of a moment or span, rounded to the millisecond first.
[[nodiscard]] CivilTime DecodeTime(TDateTime value);

/// Day of the week, 1 = Sunday .. 7 = Saturday.
[[nodiscard]] int DayOfWeek(TDateTime value);

/// The time of day as "H:mm:ss": hours without a leading zero, truncated to
/// the whole second.
[[nodiscard]] std::string TimeText(TDateTime value);
/// The date as "d.M.yyyy".
[[nodiscard]] std::string DateText(TDateTime value);

/// The local civil time of a Unix time (seconds and milliseconds), through
/// the C library's local time zone.
[[nodiscard]] TDateTime FromUnixLocal(long long unixSeconds, int msec = 0);

} // namespace vecernice
