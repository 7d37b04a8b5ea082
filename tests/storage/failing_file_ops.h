// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/linux/posix_file_ops.h"

#include <cerrno>
#include <cstddef>

namespace vecernice::testing {

/// Writes part of the content and then fails, like a full disk; or fails at
/// the flush or the rename. The other calls are the real ones.
class FailingFileOps final : public PosixFileOps {
public:
    enum Step { FailWrite, FailSync, FailRename };
    explicit FailingFileOps(Step step)
        : step_(step) {}

    std::ptrdiff_t Write(int fd, const void* data, std::size_t size) override {
        if (step_ != FailWrite)
            return PosixFileOps::Write(fd, data, size);
        if (!wroteHalf_ && size > 1) {
            wroteHalf_ = true;
            return PosixFileOps::Write(fd, data, size / 2);
        }
        errno = ENOSPC;
        return -1;
    }
    int Sync(int fd) override {
        if (step_ != FailSync)
            return PosixFileOps::Sync(fd);
        errno = EIO;
        return -1;
    }
    int Rename(const char* from, const char* to) override {
        if (step_ != FailRename)
            return PosixFileOps::Rename(from, to);
        errno = EIO;
        return -1;
    }

private:
    Step step_;
    bool wroteHalf_ = false;
};

} // namespace vecernice::testing
