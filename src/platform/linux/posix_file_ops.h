// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "storage/file_ops.h"

namespace vecernice {

/// The file calls as POSIX makes them: folders 0700, files 0600, and the
/// descriptors closed on exec.
class PosixFileOps : public FileOps {
public:
    [[nodiscard]] bool IsFolder(const std::string& path) override;
    [[nodiscard]] bool MakeFolder(const std::string& path) override;
    [[nodiscard]] bool CreateNewFile(const std::string& path) override;
    // Changes its argument into the name of the file it made; the caller owns the returned
    // descriptor, or gets -1.
    [[nodiscard]] int OpenTemporary(std::string& pathTemplate) override;
    [[nodiscard]] int MakePrivate(int fd) override;
    // May write fewer bytes than asked, so the caller must compare the result with size and go on
    // from there; -1 is a failure.
    [[nodiscard]] std::ptrdiff_t Write(int fd, const void* data, std::size_t size) override;
    [[nodiscard]] int Sync(int fd) override;
    [[nodiscard]] int Close(int fd) override;
    [[nodiscard]] int Rename(const char* from, const char* to) override;
    [[nodiscard]] int Remove(const std::string& path) override;
    // Flushes the folder's own entries, such as a new name after a rename. A failure is not
    // reported.
    void SyncFolder(const std::string& folder) override;
    [[nodiscard]] std::vector<FolderEntry> Entries(const std::string& folder) override;
};

} // namespace vecernice
