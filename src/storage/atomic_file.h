// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "storage/file_ops.h"

#include <string>
#include <string_view>

namespace vecernice {

/// How replacing a file went.
enum class WriteOutcome {
    Written,     ///< the new content is in place and on disk
    NotOpened,   ///< the folder could not be created or the file not created there
    WriteFailed, ///< writing, flushing or renaming failed; the old file is untouched
};

/// Creates the folder and any missing parents, each with mode 0700. True when
/// the folder exists afterwards.
[[nodiscard]] bool EnsureFolder(const std::string& folder, FileOps& ops = DefaultFileOps());

/// Replaces the file at path with contents: a temporary file in the same
/// folder (mode 0600), written, flushed and renamed over the old one. The
/// folder is created first. On any failure the old file stays as it was and
/// no temporary file is left behind.
[[nodiscard]] WriteOutcome ReplaceFile(const std::string& path, std::string_view contents,
                                       FileOps& ops = DefaultFileOps());

/// Creates an empty file (mode 0600, folder 0700) unless something already
/// exists at path. True when a new file was created.
[[nodiscard]] bool CreateEmptyFile(const std::string& path, FileOps& ops = DefaultFileOps());

} // namespace vecernice
