// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "common/datetime.h"
#include "storage/read_result.h"
#include "storage/reg_value.h"

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vecernice {

/// Keys and typed values of a .reg file, held in the file's order. Key and
/// value names match exactly (case included). Values that are never written
/// keep their text byte for byte, unknown types included. Names and texts at
/// this interface are UTF-8 and kept exactly.
///
/// A store whose every text Windows-1250 can hold is a REGEDIT4 file in that
/// code page; any other is a "Windows Registry Editor Version 5.00" file in
/// UTF-16LE with a byte order mark, as a registry editor exports Unicode text.
class KeyStore {
public:
    /// Parses a .reg file: "REGEDIT4" in Windows-1250 (after an optional
    /// UTF-8 BOM), or "Windows Registry Editor Version 5.00" in UTF-16LE after
    /// its BOM or in Windows-1250. LF or CR line ends are accepted. Any other
    /// input is an empty store; lines that are neither a [key] nor a value are
    /// skipped.
    [[nodiscard]] static KeyStore Parse(std::string_view bytes);
    /// The file: its first line, a blank line, each key with its values and a
    /// blank line after it; CR LF line ends.
    [[nodiscard]] std::string Serialize() const;

    /// A REG_DWORD of 4 bytes; any value but 0 is true.
    [[nodiscard]] ReadResult<bool> ReadBool(std::string_view key, std::string_view name) const;
    /// A REG_DWORD of 4 bytes as a signed number.
    [[nodiscard]] ReadResult<std::int32_t> ReadInteger(std::string_view key,
                                                       std::string_view name) const;
    /// A REG_BINARY of exactly 8 bytes: a little-endian IEEE 754 double.
    [[nodiscard]] ReadResult<TDateTime> ReadDateTime(std::string_view key,
                                                     std::string_view name) const;
    /// A REG_SZ (or REG_EXPAND_SZ) up to its first zero byte; a missing value
    /// reads as the empty text.
    [[nodiscard]] ReadResult<std::string> ReadString(std::string_view key,
                                                     std::string_view name) const;

    /// The Write* calls replace the value in place or add it at the end of its
    /// key, adding the key at the end of the file when it is new.
    void WriteBool(std::string_view key, std::string_view name, bool value);
    void WriteInteger(std::string_view key, std::string_view name, std::int32_t value);
    void WriteDateTime(std::string_view key, std::string_view name, TDateTime value);
    void WriteString(std::string_view key, std::string_view name, std::string_view value);

private:
    struct Value {
        std::string name; ///< unescaped; empty for the default value "@"
        std::string data; ///< the text right of '=', as found or as written
    };
    struct Key {
        std::string name; ///< as between the brackets
        std::vector<Value> values;
    };

    [[nodiscard]] const Value* Find(std::string_view key, std::string_view name) const;
    void Put(std::string_view key, std::string_view name, std::string data);
    /// The key's place, adding it at the end when it is new.
    [[nodiscard]] std::size_t KeyIndex(const std::string& name);
    /// Moves the hex texts to UTF-16LE when Windows-1250 cannot hold one of
    /// the texts.
    void WidenFor(std::initializer_list<std::string_view> texts);
    /// This store with its hex texts in Windows-1250; nothing when some text
    /// needs more than that code page.
    [[nodiscard]] std::optional<KeyStore> InCp1250() const;
    /// The file's lines as UTF-8, under the given first line.
    [[nodiscard]] std::string Text(std::string_view header) const;

    std::vector<Key> keys_; ///< names and data are UTF-8
    /// How the hex form of a text value holds its bytes in data. Only a
    /// UTF-16LE store may hold text that Windows-1250 cannot.
    RegEncoding encoding_ = RegEncoding::Cp1250;
};

} // namespace vecernice
