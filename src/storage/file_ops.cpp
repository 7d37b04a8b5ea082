// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/file_ops.h"

#include <cstdio>
#include <unistd.h>

namespace vecernice {

ssize_t FileOps::Write(int fd, const void* data, std::size_t size) {
    return ::write(fd, data, size);
}

int FileOps::Sync(int fd) {
    return ::fsync(fd);
}

int FileOps::Rename(const char* from, const char* to) {
    return std::rename(from, to);
}

FileOps& DefaultFileOps() {
    static FileOps ops;
    return ops;
}

} // namespace vecernice
