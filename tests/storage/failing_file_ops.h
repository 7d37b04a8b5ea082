// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "storage/file_ops.h"

#include <cerrno>

namespace vecernice::testing {

/// Writes part of the content and then fails, like a full disk; or fails at
/// the flush or the rename.
class FailingFileOps final : public FileOps {
public:
    enum Step { FailWrite, FailSync, FailRename };
    explicit FailingFileOps(Step step)
        : step_(step) {}

    ssize_t Write(int fd, const void* data, std::size_t size) override {
        if (step_ != FailWrite)
            return FileOps::Write(fd, data, size);
        if (!wroteHalf_ && size > 1) {
            wroteHalf_ = true;
            return FileOps::Write(fd, data, size / 2);
        }
        errno = ENOSPC;
        return -1;
    }
    int Sync(int fd) override {
        if (step_ != FailSync)
            return FileOps::Sync(fd);
        errno = EIO;
        return -1;
    }
    int Rename(const char* from, const char* to) override {
        if (step_ != FailRename)
            return FileOps::Rename(from, to);
        errno = EIO;
        return -1;
    }

private:
    Step step_;
    bool wroteHalf_ = false;
};

} // namespace vecernice::testing
