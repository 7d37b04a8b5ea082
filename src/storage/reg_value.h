// SPDX-License-Identifier: GPL-3.0-or-later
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
    REG_MULTI_SZ = 7,
};

/// How the texts of a .reg file become registry bytes, as its first line says:
/// Windows-1250 under "REGEDIT4", UTF-16LE under "Windows Registry Editor
/// Version 5.00".
enum class RegEncoding {
    Cp1250,
    Utf16Le,
};

/// The data of one value: its type and its bytes as the registry holds them
/// (a REG_SZ with its terminating zero, a REG_DWORD little-endian).
struct RegData {
    std::uint32_t type = REG_NONE;
    std::string bytes;
};

/// Decodes the text right of '=' in a .reg file ("dword:0000000a",
/// "hex:01,02", "hex(1):41,00", a quoted string with \\ and \" escapes). The
/// text is UTF-8; a quoted string's bytes are in the file's encoding. Nothing
/// for text that is none of these or is malformed.
[[nodiscard]] std::optional<RegData> ParseRegData(std::string_view text, RegEncoding encoding);

/// The bytes of a text value (REG_SZ, REG_EXPAND_SZ, REG_MULTI_SZ) as UTF-8,
/// zero characters included.
[[nodiscard]] std::string DecodeRegText(std::string_view bytes, RegEncoding encoding);

/// "dword:" and eight lowercase hex digits.
[[nodiscard]] std::string FormatDword(std::uint32_t value);
/// "hex:" and the bytes as lowercase pairs separated by commas.
[[nodiscard]] std::string FormatBinary(std::string_view bytes);
/// A UTF-8 text: quoted and escaped, or "hex(1):" with its bytes in the
/// encoding and the terminating zero when it holds a line break or a zero
/// character that a quoted line cannot.
[[nodiscard]] std::string FormatText(std::string_view text, RegEncoding encoding);

/// The text right of '=' for a file of the other encoding: a text value in hex
/// form gets its bytes in the new encoding, everything else stays as it is.
/// Nothing when a hex text cannot be held exactly in the new encoding.
[[nodiscard]] std::optional<std::string> RecodeRegData(std::string_view text, RegEncoding from,
                                                       RegEncoding to);

/// The text between quotes with \\ and \" escaped.
[[nodiscard]] std::string QuoteRegText(std::string_view text);

} // namespace vecernice
