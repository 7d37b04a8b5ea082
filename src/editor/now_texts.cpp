// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/now_texts.h"

#include <cstdio>

namespace vecernice {

std::array<std::string, 6> EditorTextsForNow(TDateTime now) {
    const CivilDate date = DecodeDate(now);
    const CivilTime time = DecodeTime(now);
    const auto twoDigits = [](int value) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "%02d", value);
        return std::string(buf);
    };
    return {std::to_string(time.hour), twoDigits(time.minute),     twoDigits(time.second),
            std::to_string(date.day),  std::to_string(date.month), std::to_string(date.year)};
}

std::string DateSeparator(TDateTime now) {
    const std::string text = DateText(now);
    // The year takes the last four characters.
    return text.size() < 5 ? std::string() : text.substr(text.size() - 5, 1);
}

} // namespace vecernice
