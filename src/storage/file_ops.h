// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <sys/types.h>

namespace vecernice {

/// The system calls that write a file's new content. Tests derive from it to
/// fail one of them half way; the default forwards to POSIX.
class FileOps {
public:
    virtual ~FileOps() = default;
    /// write(2): bytes written, or -1 with errno set.
    [[nodiscard]] virtual ssize_t Write(int fd, const void* data, std::size_t size);
    /// fsync(2): 0, or -1 with errno set.
    [[nodiscard]] virtual int Sync(int fd);
    /// rename(2): 0, or -1 with errno set.
    [[nodiscard]] virtual int Rename(const char* from, const char* to);
};

/// The plain POSIX calls, shared by every writer that is not under test.
[[nodiscard]] FileOps& DefaultFileOps();

} // namespace vecernice
