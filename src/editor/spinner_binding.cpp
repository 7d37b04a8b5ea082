// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/spinner_binding.h"

#include "common/numbers.h"

#include <algorithm>

namespace vecernice {

SpinnerAssignment AssignPosition(int requested, int min, int max, std::string_view fieldText) {
    if (requested < min || requested > max)
        return {std::clamp(requested, min, max), std::nullopt};
    if (StrToInt(fieldText) == requested)
        return {requested, std::nullopt};
    return {requested, IntToStr(requested)};
}

} // namespace vecernice
