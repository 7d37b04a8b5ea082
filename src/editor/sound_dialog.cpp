// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/sound_dialog.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace vecernice {

namespace {

std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    for (;;) {
        const auto at = text.find(separator);
        parts.push_back(text.substr(0, at));
        if (at == std::string_view::npos)
            return parts;
        text.remove_prefix(at + 1);
    }
}

std::string WithAsciiCase(std::string_view text, int (*convert)(int)) {
    std::string result(text);
    for (char& c : result)
        c = static_cast<char>(convert(static_cast<unsigned char>(c)));
    return result;
}

std::string PatternList(std::string_view patterns) {
    std::vector<std::string> given;
    for (const std::string_view pattern : Split(patterns, ';'))
        if (!pattern.empty())
            given.emplace_back(pattern);
    if (given.empty())
        return "*";
    std::vector<std::string> all = given;
    for (const auto convert : {&::toupper, &::tolower})
        for (const std::string& pattern : given)
            all.push_back(WithAsciiCase(pattern, convert));
    std::string list;
    std::vector<std::string> seen;
    for (const std::string& pattern : all) {
        if (std::find(seen.begin(), seen.end(), pattern) != seen.end())
            continue;
        seen.push_back(pattern);
        if (!list.empty())
            list += ' ';
        list += pattern;
    }
    return list;
}

} // namespace

std::string QtNameFilters(std::string_view filter) {
    if (filter.empty())
        return {};
    const std::vector<std::string_view> parts = Split(filter, '|');
    std::string result;
    for (std::size_t i = 0; i < parts.size(); i += 2) {
        if (!result.empty())
            result += ";;";
        const std::string_view patterns = i + 1 < parts.size() ? parts[i + 1] : std::string_view{};
        result += std::string(parts[i]) + " (" + PatternList(patterns) + ")";
    }
    return result;
}

std::string_view DefaultSuffix(std::string_view defaultExt) {
    return defaultExt.substr(0, defaultExt.find(','));
}

} // namespace vecernice
