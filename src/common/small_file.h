// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>

namespace vecernice {

/// What reading a small file found.
struct FileRead {
    enum Status {
        Missing,    ///< nothing at path
        Unreadable, ///< there, but not a regular file or not readable
        TooLarge,   ///< longer than the limit; bytes holds the first limit bytes
        Read,       ///< bytes holds the whole file
    };
    Status status = Missing;
    std::string bytes;
};

/// Reads at most limit bytes of a regular file; never blocks on a device or fifo.
[[nodiscard]] FileRead ReadSmallFile(const std::string& path, std::size_t limit);

} // namespace vecernice
