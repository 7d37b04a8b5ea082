// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/key_store_file.h"

#include "common/small_file.h"

#include <string_view>

namespace vecernice {

namespace {

constexpr std::string_view Utf16LeBom = "\xFF\xFE";
constexpr std::size_t MaxKeyStoreFileBytes = Utf16LeBom.size() + 2 * MaxKeyStoreTextUnits;

/// The file's length in the code units of its form.
std::size_t TextUnits(std::string_view bytes) {
    if (!bytes.starts_with(Utf16LeBom))
        return bytes.size();
    return (bytes.size() - Utf16LeBom.size() + 1) / 2;
}

} // namespace

std::optional<KeyStore> LoadKeyStore(const std::string& path) {
    const FileRead file = ReadSmallFile(path, MaxKeyStoreFileBytes);
    switch (file.status) {
    case FileRead::Read:
        if (TextUnits(file.bytes) > MaxKeyStoreTextUnits)
            break;
        return KeyStore::Parse(file.bytes);
    case FileRead::Missing:
        return KeyStore();
    case FileRead::TooLarge:
    case FileRead::Unreadable:
        break;
    }
    return std::nullopt;
}

WriteOutcome SaveKeyStore(const KeyStore& store, const std::string& path, FileOps& ops) {
    const std::string bytes = store.Serialize();
    if (TextUnits(bytes) > MaxKeyStoreTextUnits)
        return WriteOutcome::WriteFailed;
    return ReplaceFile(path, bytes, ops);
}

} // namespace vecernice
