// SPDX-License-Identifier: GPL-3.0-or-later
#include "calendar/name_list.h"

#include "common/cp1250.h"
#include "common/small_file.h"

namespace vecernice {

NameList ParseNameList(std::string_view bytes) {
    NameList lines;
    std::size_t start = 0;
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        const char c = bytes[pos];
        if (c != '\r' && c != '\n') {
            ++pos;
            continue;
        }
        lines.push_back(Cp1250ToUtf8(bytes.substr(start, pos - start)));
        ++pos;
        if (c == '\r' && pos < bytes.size() && bytes[pos] == '\n')
            ++pos;
        start = pos;
    }
    if (start < bytes.size())
        lines.push_back(Cp1250ToUtf8(bytes.substr(start)));
    return lines;
}

std::optional<NameList> LoadNameList(const std::filesystem::path& file) {
    // Only a regular file: opening a pipe would block, a device may never end.
    // Read as far as it goes: a buffer of the largest size allowed would cost
    // a megabyte of fresh pages at every start.
    const FileRead read = ReadSmallFile(file.string(), NamesFileMaxBytes);
    if (read.status != FileRead::Read && read.status != FileRead::TooLarge)
        return std::nullopt;
    return ParseNameList(read.bytes);
}

} // namespace vecernice
