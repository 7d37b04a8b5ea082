// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/reg_value.h"

#include "common/cp1250.h"
#include "common/utf16.h"

#include <cstdio>

namespace vecernice {

namespace {

constexpr std::string_view Blanks = " \t";

std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(Blanks);
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(Blanks);
    return text.substr(first, last - first + 1);
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

/// One to eight hex digits, nothing else.
std::optional<std::uint32_t> HexNumber(std::string_view text) {
    if (text.empty() || text.size() > 8)
        return std::nullopt;
    std::uint32_t value = 0;
    for (const char c : text) {
        const int digit = HexDigit(c);
        if (digit < 0)
            return std::nullopt;
        value = value << 4 | static_cast<std::uint32_t>(digit);
    }
    return value;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i])
            return false;
    }
    return true;
}

/// Comma-separated byte pairs; blanks around each are allowed, a trailing comma too.
std::optional<std::string> HexBytes(std::string_view text) {
    std::string bytes;
    text = Trim(text);
    while (!text.empty()) {
        const auto comma = text.find(',');
        const auto item = Trim(text.substr(0, comma));
        const auto byte = HexNumber(item);
        if (!byte || item.size() > 2)
            return std::nullopt;
        bytes.push_back(static_cast<char>(*byte));
        if (comma == std::string_view::npos)
            break;
        text = Trim(text.substr(comma + 1));
    }
    return bytes;
}

std::string LittleEndian(std::uint32_t value) {
    std::string bytes(4, '\0');
    for (std::size_t i = 0; i < 4; ++i)
        bytes[i] = static_cast<char>((value >> (8 * i)) & 0xff);
    return bytes;
}

/// A quoted text with \\ and \" escapes and nothing after the closing quote.
std::optional<std::string> Unquote(std::string_view text) {
    if (text.size() < 2 || text.front() != '"')
        return std::nullopt;
    std::string out;
    for (std::size_t i = 1; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"')
            return i + 1 == text.size() ? std::optional(out) : std::nullopt;
        if (c == '\\') {
            if (i + 1 == text.size() || (text[i + 1] != '\\' && text[i + 1] != '"'))
                return std::nullopt;
            out.push_back(text[++i]);
            continue;
        }
        out.push_back(c);
    }
    return std::nullopt;
}

std::string EncodeText(std::string_view text, RegEncoding encoding) {
    return encoding == RegEncoding::Utf16Le ? Utf8ToUtf16Le(text) : Utf8ToCp1250(text);
}

/// The zero character that ends a text in the registry.
std::string_view Terminator(RegEncoding encoding) {
    return std::string_view("\0\0", encoding == RegEncoding::Utf16Le ? 2 : 1);
}

bool IsTextType(std::uint32_t type) {
    return type == REG_SZ || type == REG_EXPAND_SZ || type == REG_MULTI_SZ;
}

} // namespace

std::optional<RegData> ParseRegData(std::string_view text, RegEncoding encoding) {
    text = Trim(text);
    if (!text.empty() && text.front() == '"') {
        const auto value = Unquote(text);
        if (!value)
            return std::nullopt;
        return RegData{REG_SZ, EncodeText(*value, encoding) += Terminator(encoding)};
    }
    if (StartsWithNoCase(text, "dword:")) {
        const auto value = HexNumber(Trim(text.substr(6)));
        if (!value)
            return std::nullopt;
        return RegData{REG_DWORD, LittleEndian(*value)};
    }
    std::uint32_t type = REG_BINARY;
    if (StartsWithNoCase(text, "hex(")) {
        const auto close = text.find(')');
        if (close == std::string_view::npos)
            return std::nullopt;
        const auto number = HexNumber(text.substr(4, close - 4));
        if (!number)
            return std::nullopt;
        type = *number;
        text = text.substr(close + 1);
    } else if (StartsWithNoCase(text, "hex")) {
        text = text.substr(3);
    } else {
        return std::nullopt;
    }
    if (text.empty() || text.front() != ':')
        return std::nullopt;
    auto bytes = HexBytes(text.substr(1));
    if (!bytes)
        return std::nullopt;
    return RegData{type, std::move(*bytes)};
}

std::string FormatDword(std::uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "dword:%08x", static_cast<unsigned>(value));
    return text;
}

namespace {

std::string HexList(std::string_view bytes) {
    std::string text;
    for (const char byte : bytes) {
        char pair[4];
        std::snprintf(pair, sizeof pair, "%02x",
                      static_cast<unsigned>(static_cast<unsigned char>(byte)));
        if (!text.empty())
            text += ',';
        text += pair;
    }
    return text;
}

} // namespace

std::string FormatBinary(std::string_view bytes) {
    return "hex:" + HexList(bytes);
}

std::string DecodeRegText(std::string_view bytes, RegEncoding encoding) {
    return encoding == RegEncoding::Utf16Le ? Utf16LeToUtf8(bytes) : Cp1250ToUtf8(bytes);
}

namespace {

/// "hex(n):" and the bytes.
std::string FormatTypedHex(std::uint32_t type, std::string_view bytes) {
    char prefix[24];
    std::snprintf(prefix, sizeof prefix, "hex(%x):", static_cast<unsigned>(type));
    return prefix + HexList(bytes);
}

} // namespace

std::string FormatText(std::string_view text, RegEncoding encoding) {
    if (text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos)
        return FormatTypedHex(REG_SZ, EncodeText(text, encoding) += Terminator(encoding));
    return QuoteRegText(text);
}

std::optional<std::string> RecodeRegData(std::string_view text, RegEncoding from, RegEncoding to) {
    const auto data = ParseRegData(text, from);
    // A quoted text is the file's own text, which the file's encoding carries.
    if (from == to || !data || !IsTextType(data->type) || Trim(text).front() == '"')
        return std::string(text);
    const std::string decoded = DecodeRegText(data->bytes, from);
    if (to == RegEncoding::Cp1250 && !Cp1250Holds(decoded))
        return std::nullopt;
    return FormatTypedHex(data->type, EncodeText(decoded, to));
}

std::string QuoteRegText(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '\\' || c == '"')
            out.push_back('\\');
        out.push_back(c);
    }
    out.push_back('"');
    return out;
}

} // namespace vecernice
