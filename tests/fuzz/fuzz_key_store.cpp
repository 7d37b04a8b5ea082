// SPDX-License-Identifier: GPL-3.0-or-later
// The .reg parser and its typed reads on arbitrary bytes: nothing crashes or
// reads past an end, what parses writes back and parses to the same values,
// writing the alarm's values keeps every other value as it was and every text
// exactly, and only a text the code page cannot hold changes the file's form.
#include "common/cp1250.h"
#include "common/utf16.h"
#include "common/utf8.h"
#include "fuzz_check.h"
#include "storage/key_store.h"
#include "storage/saved_alarm.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>

using namespace vecernice;

namespace {

const std::array<std::string, 2> Keys = {
    AlarmKey("fuzz"),
    "HKEY_CURRENT_USER\\Software\\Jiný program",
};

constexpr std::array<std::string_view, 14> Names = {
    "Alarm", "BUpozorneni", "Vcas", "Zprava", "Zvuk upozorneni", "Zvuk alarmu", "Kdy",
    "Start", "Upozorneni",  "Typ",  "",       "Novější",         "a\"b\\c",     "Barva",
};

template <class T>
bool SameRead(const ReadResult<T>& a, const ReadResult<T>& b) {
    if (a.ok() != b.ok())
        return false;
    if (!a.ok())
        return a.error().kind == b.error().kind && a.error().name == b.error().name;
    if constexpr (std::is_same_v<T, double>)
        return std::bit_cast<std::uint64_t>(*a) == std::bit_cast<std::uint64_t>(*b);
    else
        return *a == *b;
}

/// Whether the written store names `key`: on a line of its own, in the
/// file's encoding; only key lines start with '['.
bool HoldsKey(const KeyStore& store, const std::string& key) {
    const std::string file = store.Serialize();
    const std::string line = "\r\n[" + key + "]\r\n";
    return file.find(file.starts_with("\xFF\xFE") ? Utf8ToUtf16Le(line) : Utf8ToCp1250(line)) !=
           std::string::npos;
}

/// Every typed read of one value gives the same in both stores.
bool SameValue(const KeyStore& a, const KeyStore& b, const std::string& key,
               std::string_view name) {
    return SameRead(a.ReadBool(key, name), b.ReadBool(key, name)) &&
           SameRead(a.ReadInteger(key, name), b.ReadInteger(key, name)) &&
           SameRead(a.ReadDateTime(key, name), b.ReadDateTime(key, name)) &&
           SameRead(a.ReadString(key, name), b.ReadString(key, name));
}

void CheckSameValues(const KeyStore& a, const KeyStore& b, bool skipAlarmKey) {
    for (const auto& key : Keys) {
        if (skipAlarmKey && key == Keys[0])
            continue;
        FUZZ_CHECK(HoldsKey(a, key) == HoldsKey(b, key));
        for (const auto name : Names)
            FUZZ_CHECK(SameValue(a, b, key, name));
    }
}

/// A text made of the input, as a saved path or message could be.
std::string TextFrom(std::string_view bytes, std::size_t from, std::size_t length) {
    if (from >= bytes.size())
        return {};
    return std::string(bytes.substr(from, length));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const KeyStore store = KeyStore::Parse(bytes);

    // Writing back and parsing again loses and changes nothing, and the
    // written form is stable.
    const std::string written = store.Serialize();
    const bool older = written.starts_with("REGEDIT4\r\n\r\n");
    FUZZ_CHECK(older || written.starts_with("\xFF\xFE" + Utf8ToUtf16Le("Windows Registry Editor "
                                                                       "Version 5.00\r\n\r\n")));
    const KeyStore again = KeyStore::Parse(written);
    CheckSameValues(store, again, false);
    FUZZ_CHECK(again.Serialize() == written);

    // A save of the alarm keeps every other key and value byte for byte.
    KeyStore saved = store;
    std::uint64_t bits = 0;
    std::memcpy(&bits, bytes.data(), std::min(sizeof bits, bytes.size()));
    const double when = std::bit_cast<double>(bits);
    const std::string message = TextFrom(bytes, 8, 40);
    const std::string sound = TextFrom(bytes, 48, 40);
    const auto kind = static_cast<std::int32_t>(bits >> 32);
    const std::string& key = Keys[0];
    saved.WriteBool(key, "Alarm", true);
    saved.WriteBool(key, "BUpozorneni", (bits & 1) != 0);
    saved.WriteString(key, "Zprava", message);
    saved.WriteString(key, "Zvuk alarmu", sound);
    saved.WriteDateTime(key, "Kdy", when);
    saved.WriteInteger(key, "Typ", kind);
    const std::string savedFile = saved.Serialize();
    if (older && Cp1250Holds(message) && Cp1250Holds(sound))
        FUZZ_CHECK(savedFile.starts_with("REGEDIT4\r\n\r\n"));
    const KeyStore reloaded = KeyStore::Parse(savedFile);
    CheckSameValues(store, reloaded, true);
    FUZZ_CHECK(reloaded.ReadBool(key, "Alarm").ok() && *reloaded.ReadBool(key, "Alarm"));
    FUZZ_CHECK(SameRead(reloaded.ReadDateTime(key, "Kdy"), ReadResult<TDateTime>(when)));
    FUZZ_CHECK(SameRead(reloaded.ReadInteger(key, "Typ"), ReadResult<std::int32_t>(kind)));
    // A text comes back exactly up to a zero character; only malformed UTF-8
    // is replaced.
    const auto expected = [](const std::string& text) {
        std::string valid = ValidUtf8(text);
        return valid.substr(0, valid.find('\0'));
    };
    FUZZ_CHECK(
        SameRead(reloaded.ReadString(key, "Zprava"), ReadResult<std::string>(expected(message))));
    FUZZ_CHECK(SameRead(reloaded.ReadString(key, "Zvuk alarmu"),
                        ReadResult<std::string>(expected(sound))));
    return 0;
}
