// SPDX-License-Identifier: GPL-3.0-or-later
#include "alarm/spoken.h"

namespace vecernice {

std::string SpokenWarningLine(std::string_view line, std::string_view countdown) {
    const auto run = line.find("  ");
    if (run == std::string_view::npos)
        return std::string(line);
    const auto after = line.find_first_not_of(' ', run);
    std::string spoken(line.substr(0, run));
    spoken += ' ';
    spoken += countdown;
    if (after != std::string_view::npos) {
        spoken += ' ';
        spoken += line.substr(after);
    }
    return spoken;
}

} // namespace vecernice
