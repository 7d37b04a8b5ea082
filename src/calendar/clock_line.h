// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "common/datetime.h"

#include <string>
#include <string_view>

namespace vecernice {

/// The two texts of the clock line: `Label1` and `Label2`.
struct ClockLine {
    std::string time; ///< "H:mm:ss", e.g. "7:05:09"
    std::string date; ///< weekday word + "d.M.yyyy", e.g. "středa  16.12.2026"
};

/// The Czech weekday word, lower case with two trailing blanks, for 1 = Sunday
/// .. 7 = Saturday; empty for any other number.
[[nodiscard]] std::string_view WeekdayWord(int dayOfWeek);

/// The clock line for a local moment; `UpdateClockLine` writes it into the labels.
[[nodiscard]] ClockLine ClockLineFor(TDateTime now);

} // namespace vecernice
