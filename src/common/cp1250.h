// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace vecernice {

/// Windows-1250 bytes to UTF-8. Every byte has a character; the five bytes the
/// code page leaves unassigned map to the C1 control of the same value, as
/// Windows does.
[[nodiscard]] std::string Cp1250ToUtf8(std::string_view bytes);

/// UTF-8 to Windows-1250 bytes. A character the code page lacks, and every
/// malformed UTF-8 sequence, becomes "?".
[[nodiscard]] std::string Utf8ToCp1250(std::string_view text);

/// True when Utf8ToCp1250 keeps every character of the text: it is
/// well-formed UTF-8 and the code page holds each of its characters.
[[nodiscard]] bool Cp1250Holds(std::string_view text);

/// The Unicode code point of one Windows-1250 byte.
[[nodiscard]] char32_t Cp1250ToUnicode(unsigned char byte);

} // namespace vecernice
