// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vecernice {

/// A whole number: an optional sign and decimal digits within the 32-bit
/// range. Anything else, the empty text and blanks included, is nothing.
[[nodiscard]] std::optional<std::int32_t> StrToInt(std::string_view text);

/// A number as plain decimal text, with no thousands separator.
[[nodiscard]] std::string IntToStr(long long value);

} // namespace vecernice
