// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/small_file.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vecernice {

FileRead ReadSmallFile(const std::string& path, std::size_t limit) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return {errno == ENOENT ? FileRead::Missing : FileRead::Unreadable, {}};
    FileRead result{FileRead::Unreadable, {}};
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
        std::string bytes;
        char chunk[65536];
        bool failed = false;
        while (bytes.size() <= limit) {
            const ssize_t n = ::read(fd, chunk, sizeof chunk);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                failed = true;
            if (n <= 0)
                break;
            bytes.append(chunk, static_cast<std::size_t>(n));
        }
        if (!failed) {
            result.status = bytes.size() > limit ? FileRead::TooLarge : FileRead::Read;
            if (bytes.size() > limit)
                bytes.resize(limit);
            result.bytes = std::move(bytes);
        }
    }
    ::close(fd);
    return result;
}

} // namespace vecernice
