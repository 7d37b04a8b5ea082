// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "common/datetime.h"

#include <ctime>

namespace vecernice::testing {

/// The Unix time of a local civil moment, through the C library's local time
/// zone: the other way from FromUnixLocal, for checking moments by the zone.
[[nodiscard]] inline long long ToUnixLocal(TDateTime value) {
    const CivilDate d = DecodeDate(value);
    const CivilTime t = DecodeTime(value);
    std::tm tm{};
    tm.tm_year = d.year - 1900;
    tm.tm_mon = d.month - 1;
    tm.tm_mday = d.day;
    tm.tm_hour = t.hour;
    tm.tm_min = t.minute;
    tm.tm_sec = t.second;
    tm.tm_isdst = -1;
    return static_cast<long long>(std::mktime(&tm));
}

} // namespace vecernice::testing
