// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "storage/atomic_file.h"
#include "storage/file_ops.h"
#include "storage/key_store.h"

#include <cstddef>
#include <optional>
#include <string>

namespace vecernice {

/// Files larger than this are not a store the program wrote; they read as empty.
inline constexpr std::size_t MaxKeyStoreFileSize = 4u << 20;

/// The store in the file at path. A missing, too large or corrupt file is an
/// empty store; nothing when a file is there but cannot be read, so that a
/// save does not replace what it could not see.
[[nodiscard]] std::optional<KeyStore> LoadKeyStore(const std::string& path);

/// Replaces the file at path with the store (mode 0600, folder 0700, atomic).
[[nodiscard]] WriteOutcome SaveKeyStore(const KeyStore& store, const std::string& path,
                                        FileOps& ops = DefaultFileOps());

} // namespace vecernice
