// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "common/datetime.h"

#include <array>
#include <string>

namespace vecernice {

/// The texts the editor's time and date fields (Edit1..Edit6) start with:
/// the hour, the minutes and seconds in two digits, the day, month and year.
[[nodiscard]] std::array<std::string, 6> EditorTextsForNow(TDateTime now);

/// The character in front of the year in the short date of `now`.
[[nodiscard]] std::string DateSeparator(TDateTime now);

} // namespace vecernice
