#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vecernice {

/// Registry value types as numbered in a .reg file's hex(n) form.
enum RegType : std::uint32_t {
    REG_NONE = 0,
    REG_SZ = 1,
    REG_EXPAND_SZ = 2,
    REG_BINARY = 3,
    REG_DWORD = 4,
};

/// The data of one value: its type and its bytes as the registry holds them
/// (a REG_SZ with its terminating zero, a REG_DWORD little-endian).
struct RegData {
    std::uint32_t type = REG_NONE;
    std::string bytes;
};

/// Decodes the text right of '=' in a .reg file ("dword:0000000a",
/// "hex:01,02", "hex(1):41,00", a quoted string with \\ and \" escapes).
/// Nothing for text that is none of these or is malformed.
[[nodiscard]] std::optional<RegData> ParseRegData(std::string_view text);

/// "dword:" and eight lowercase hex digits.
[[nodiscard]] std::string FormatDword(std::uint32_t value);
/// "hex:" and the bytes as lowercase pairs separated by commas.
[[nodiscard]] std::string FormatBinary(std::string_view bytes);
/// A Windows-1250 text: quoted and escaped, or "hex(1):" with the terminating
/// zero when it holds a line break or a zero byte that a quoted line cannot.
[[nodiscard]] std::string FormatText(std::string_view cp1250);

/// The text between quotes with \\ and \" escaped.
[[nodiscard]] std::string QuoteRegText(std::string_view text);

} // namespace vecernice
