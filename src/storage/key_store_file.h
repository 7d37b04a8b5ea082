// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "storage/atomic_file.h"
#include "storage/file_ops.h"
#include "storage/key_store.h"

#include <cstddef>
#include <optional>
#include <string>

namespace vecernice {

/// The longest store the program reads, in the code units of the file's form:
/// bytes of a REGEDIT4 file, UTF-16 units of a Unicode one (its byte order
/// mark not counted), so that a store of quoted texts keeps its length when
/// it takes the other form; hex texts double in the Unicode form, which the
/// save checks. Longer files are not a store the program wrote.
inline constexpr std::size_t MaxKeyStoreTextUnits = 4u << 20;

/// The store in the file at path. A missing or corrupt file is an empty store;
/// nothing when a file is there but cannot be read or is longer than the
/// limit, so that a save does not replace what it could not see.
[[nodiscard]] std::optional<KeyStore> LoadKeyStore(const std::string& path);

/// Replaces the file at path with the store (mode 0600, folder 0700, atomic).
/// A store longer than the limit is not written: it fails as a write does and
/// the old file stays, as the next start could not read it.
[[nodiscard]] WriteOutcome SaveKeyStore(const KeyStore& store, const std::string& path,
                                        FileOps& ops = DefaultFileOps());

} // namespace vecernice
