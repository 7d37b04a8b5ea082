#include "calendar/name_list.h"

#include "common/cp1250.h"

#include <fstream>
#include <system_error>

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
    std::error_code error;
    // Only a regular file: opening a pipe would block, a device may never end.
    if (!std::filesystem::is_regular_file(file, error))
        return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::string bytes(NamesFileMaxBytes, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (in.bad())
        return std::nullopt;
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return ParseNameList(bytes);
}

} // namespace vecernice
