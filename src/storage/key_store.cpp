// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/key_store.h"

#include "common/cp1250.h"
#include "common/utf16.h"
#include "common/utf8.h"

#include <bit>
#include <optional>
#include <unordered_map>
#include <vector>

namespace vecernice {

namespace {

constexpr std::string_view Blanks = " \t";
constexpr std::string_view Utf8Bom = "\xEF\xBB\xBF";
constexpr std::string_view Utf16LeBom = "\xFF\xFE";
constexpr std::string_view Header = "REGEDIT4";
constexpr std::string_view UnicodeHeader = "Windows Registry Editor Version 5.00";

std::string_view TrimLeft(std::string_view text) {
    const auto first = text.find_first_not_of(Blanks);
    return first == std::string_view::npos ? std::string_view{} : text.substr(first);
}

std::string_view TrimRight(std::string_view text) {
    const auto last = text.find_last_not_of(Blanks);
    return last == std::string_view::npos ? std::string_view{} : text.substr(0, last + 1);
}

/// Splits at CR LF, LF or a lone CR.
class LineReader {
public:
    explicit LineReader(std::string_view text)
        : rest_(text) {}
    [[nodiscard]] std::optional<std::string_view> Next() {
        if (rest_.empty())
            return std::nullopt;
        const auto end = rest_.find_first_of("\r\n");
        const std::string_view line = rest_.substr(0, end);
        if (end == std::string_view::npos) {
            rest_ = {};
        } else {
            const bool crlf =
                rest_[end] == '\r' && end + 1 < rest_.size() && rest_[end + 1] == '\n';
            rest_.remove_prefix(end + (crlf ? 2 : 1));
        }
        return line;
    }

private:
    std::string_view rest_;
};

/// A value line's name (unescaped) and the text right of '='; nothing when the
/// line is not a value.
std::optional<std::pair<std::string, std::string_view>> SplitValueLine(std::string_view line) {
    std::string name;
    std::size_t i = 0;
    if (line.front() == '@') {
        i = 1;
    } else {
        for (i = 1;; ++i) {
            if (i >= line.size())
                return std::nullopt;
            const char c = line[i];
            if (c == '"')
                break;
            if (c == '\\') {
                if (i + 1 >= line.size() || (line[i + 1] != '\\' && line[i + 1] != '"'))
                    return std::nullopt;
                ++i;
            }
            name.push_back(line[i]);
        }
        ++i;
    }
    const std::string_view rest = TrimLeft(line.substr(i));
    if (rest.empty() || rest.front() != '=')
        return std::nullopt;
    return std::pair{std::move(name), TrimRight(TrimLeft(rest.substr(1)))};
}

ReadError Failure(ReadError::Kind kind, std::string_view name) {
    return ReadError{kind, std::string(name)};
}

/// The 4 bytes of a REG_DWORD as a number.
ReadResult<std::uint32_t> Dword(const std::string* text, RegEncoding encoding,
                                std::string_view name) {
    if (!text)
        return Failure(ReadError::NotFound, name);
    const auto data = ParseRegData(*text, encoding);
    if (!data || data->type != REG_DWORD || data->bytes.size() != 4)
        return Failure(ReadError::InvalidType, name);
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i)
        value |= static_cast<std::uint32_t>(static_cast<unsigned char>(data->bytes[i])) << (8 * i);
    return value;
}

} // namespace

KeyStore KeyStore::Parse(std::string_view bytes) {
    KeyStore store;
    const bool utf16 = bytes.starts_with(Utf16LeBom);
    std::string text;
    if (utf16) {
        text = Utf16LeToUtf8(bytes.substr(Utf16LeBom.size()));
    } else {
        if (bytes.starts_with(Utf8Bom))
            bytes.remove_prefix(Utf8Bom.size());
        text = Cp1250ToUtf8(bytes);
    }
    LineReader lines(text);
    const auto first = lines.Next();
    if (!first)
        return store;
    // The first line says how hex texts hold their bytes. A registry editor
    // reads the newer one in either encoding of the file.
    const std::string_view header = TrimRight(*first);
    if (header == UnicodeHeader)
        store.encoding_ = RegEncoding::Utf16Le;
    else if (header != Header || utf16)
        return store;
    // Hashed lookups keep a hostile file of many keys or values linear.
    std::unordered_map<std::string, std::size_t> keyIndex;
    std::vector<std::unordered_map<std::string, std::size_t>> valueIndex;
    constexpr std::size_t NoKey = static_cast<std::size_t>(-1);
    std::size_t current = NoKey; // the key the following values belong to
    while (const auto next = lines.Next()) {
        const std::string_view line = TrimRight(TrimLeft(*next));
        if (line.empty() || line.front() == ';')
            continue;
        if (line.front() == '[') {
            current = NoKey;
            if (line.size() >= 2 && line.back() == ']') {
                std::string name(line.substr(1, line.size() - 2));
                const auto [it, added] = keyIndex.try_emplace(name, store.keys_.size());
                if (added) {
                    store.keys_.push_back({std::move(name), {}});
                    valueIndex.emplace_back();
                }
                current = it->second;
            }
            continue;
        }
        if (current == NoKey || (line.front() != '"' && line.front() != '@'))
            continue;
        auto split = SplitValueLine(line);
        if (!split)
            continue;
        std::string data(split->second);
        // Long hex lists go on over lines that end in a backslash.
        while (!data.empty() && data.front() != '"' && data.back() == '\\') {
            data.pop_back();
            const auto more = lines.Next();
            if (!more)
                break;
            data += TrimRight(TrimLeft(*more));
        }
        // Blanks left before a backslash at the end of the file would be trimmed
        // when the value is read back; still ending in a backslash, it would
        // read back as another value, so it is not one.
        data.erase(TrimRight(data).size());
        if (!data.empty() && data.front() != '"' && data.back() == '\\')
            continue;
        auto& values = store.keys_[current].values;
        const auto [it, added] = valueIndex[current].try_emplace(split->first, values.size());
        if (added)
            values.push_back({std::move(split->first), std::move(data)});
        else
            values[it->second].data = std::move(data);
    }
    return store;
}

std::string KeyStore::Serialize() const {
    if (encoding_ == RegEncoding::Cp1250)
        return Utf8ToCp1250(Text(Header));
    // Back to the older form, which every reader of this store knows, once no
    // text needs more.
    if (const auto narrow = InCp1250())
        return narrow->Serialize();
    return std::string(Utf16LeBom) + Utf8ToUtf16Le(Text(UnicodeHeader));
}

std::string KeyStore::Text(std::string_view header) const {
    std::string out = std::string(header) + "\r\n\r\n";
    for (const auto& key : keys_) {
        out += "[" + key.name + "]\r\n";
        for (const auto& value : key.values) {
            out += value.name.empty() ? std::string("@") : QuoteRegText(value.name);
            out += "=" + value.data + "\r\n";
        }
        out += "\r\n";
    }
    return out;
}

std::optional<KeyStore> KeyStore::InCp1250() const {
    KeyStore narrow = *this;
    narrow.encoding_ = RegEncoding::Cp1250;
    for (auto& key : narrow.keys_) {
        if (!Cp1250Holds(key.name))
            return std::nullopt;
        for (auto& value : key.values) {
            auto data = RecodeRegData(value.data, encoding_, RegEncoding::Cp1250);
            if (!data || !Cp1250Holds(value.name) || !Cp1250Holds(*data))
                return std::nullopt;
            value.data = std::move(*data);
        }
    }
    return narrow;
}

void KeyStore::WidenFor(std::initializer_list<std::string_view> texts) {
    if (encoding_ == RegEncoding::Utf16Le)
        return;
    for (const auto text : texts) {
        if (Cp1250Holds(text))
            continue;
        for (auto& key : keys_) {
            for (auto& value : key.values) {
                if (auto wide = RecodeRegData(value.data, encoding_, RegEncoding::Utf16Le))
                    value.data = std::move(*wide);
            }
        }
        encoding_ = RegEncoding::Utf16Le;
        return;
    }
}

const KeyStore::Value* KeyStore::Find(std::string_view key, std::string_view name) const {
    const std::string keyName = ValidUtf8(key);
    const std::string valueName = ValidUtf8(name);
    for (const auto& k : keys_) {
        if (k.name != keyName)
            continue;
        for (const auto& value : k.values) {
            if (value.name == valueName)
                return &value;
        }
    }
    return nullptr;
}

std::size_t KeyStore::KeyIndex(const std::string& name) {
    for (std::size_t i = 0; i < keys_.size(); ++i) {
        if (keys_[i].name == name)
            return i;
    }
    keys_.push_back({name, {}});
    return keys_.size() - 1;
}

void KeyStore::Put(std::string_view key, std::string_view name, std::string data) {
    const std::string keyName = ValidUtf8(key);
    const std::string valueName = ValidUtf8(name);
    WidenFor({keyName, valueName});
    auto& values = keys_[KeyIndex(keyName)].values;
    for (auto& value : values) {
        if (value.name == valueName) {
            value.data = std::move(data);
            return;
        }
    }
    values.push_back({valueName, std::move(data)});
}

ReadResult<bool> KeyStore::ReadBool(std::string_view key, std::string_view name) const {
    const Value* value = Find(key, name);
    const auto dword = Dword(value ? &value->data : nullptr, encoding_, name);
    if (!dword)
        return dword.error();
    return *dword != 0;
}

ReadResult<std::int32_t> KeyStore::ReadInteger(std::string_view key, std::string_view name) const {
    const Value* value = Find(key, name);
    const auto dword = Dword(value ? &value->data : nullptr, encoding_, name);
    if (!dword)
        return dword.error();
    return std::bit_cast<std::int32_t>(*dword);
}

ReadResult<TDateTime> KeyStore::ReadDateTime(std::string_view key, std::string_view name) const {
    const Value* value = Find(key, name);
    if (!value)
        return Failure(ReadError::NotFound, name);
    const auto data = ParseRegData(value->data, encoding_);
    if (!data || data->type != REG_BINARY || data->bytes.size() != sizeof(double))
        return Failure(ReadError::InvalidType, name);
    std::uint64_t bits = 0;
    for (std::size_t i = 0; i < sizeof bits; ++i)
        bits |= static_cast<std::uint64_t>(static_cast<unsigned char>(data->bytes[i])) << (8 * i);
    return std::bit_cast<double>(bits);
}

ReadResult<std::string> KeyStore::ReadString(std::string_view key, std::string_view name) const {
    const Value* value = Find(key, name);
    if (!value)
        return std::string();
    const auto data = ParseRegData(value->data, encoding_);
    if (!data || (data->type != REG_SZ && data->type != REG_EXPAND_SZ))
        return Failure(ReadError::InvalidType, name);
    std::string text = DecodeRegText(data->bytes, encoding_);
    if (const auto zero = text.find('\0'); zero != std::string::npos)
        text.resize(zero);
    return text;
}

void KeyStore::WriteBool(std::string_view key, std::string_view name, bool value) {
    Put(key, name, FormatDword(value ? 1u : 0u));
}

void KeyStore::WriteInteger(std::string_view key, std::string_view name, std::int32_t value) {
    Put(key, name, FormatDword(std::bit_cast<std::uint32_t>(value)));
}

void KeyStore::WriteDateTime(std::string_view key, std::string_view name, TDateTime value) {
    const auto bits = std::bit_cast<std::uint64_t>(value);
    std::string bytes(sizeof bits, '\0');
    for (std::size_t i = 0; i < sizeof bits; ++i)
        bytes[i] = static_cast<char>((bits >> (8 * i)) & 0xff);
    Put(key, name, FormatBinary(bytes));
}

void KeyStore::WriteString(std::string_view key, std::string_view name, std::string_view value) {
    const std::string text = ValidUtf8(value);
    // Before the text takes its form: it may be the one that needs UTF-16LE.
    WidenFor({key, name, text});
    Put(key, name, FormatText(text, encoding_));
}

} // namespace vecernice
