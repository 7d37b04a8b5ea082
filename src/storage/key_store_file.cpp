// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/key_store_file.h"

#include "common/small_file.h"

namespace vecernice {

std::optional<KeyStore> LoadKeyStore(const std::string& path) {
    const FileRead file = ReadSmallFile(path, MaxKeyStoreFileSize);
    switch (file.status) {
    case FileRead::Read:
        return KeyStore::Parse(file.bytes);
    case FileRead::Missing:
    case FileRead::TooLarge:
        return KeyStore();
    case FileRead::Unreadable:
        break;
    }
    return std::nullopt;
}

WriteOutcome SaveKeyStore(const KeyStore& store, const std::string& path, FileOps& ops) {
    return ReplaceFile(path, store.Serialize(), ops);
}

} // namespace vecernice
