// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vecernice {

/// The replacement character that stands for what cannot be decoded.
inline constexpr char32_t ReplacementCharacter = 0xFFFD;

/// Decodes the UTF-8 sequence at text[pos] and moves pos past it. A malformed
/// sequence (overlong forms, surrogates and values past U+10FFFF included)
/// gives U+FFFD and moves pos by one byte.
[[nodiscard]] char32_t NextCodePoint(std::string_view text, std::size_t& pos);

/// Appends the UTF-8 form of one code point.
void AppendUtf8(std::string& out, char32_t cp);

/// The text with every malformed sequence replaced by U+FFFD.
[[nodiscard]] std::string ValidUtf8(std::string_view text);

/// True when text is well-formed UTF-8 (no overlong forms, surrogates or
/// values past U+10FFFF).
[[nodiscard]] bool IsUtf8(std::string_view text);

} // namespace vecernice
