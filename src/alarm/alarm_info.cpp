// SPDX-License-Identifier: GPL-3.0-or-later
#include "alarm/alarm_info.h"

#include "alarm/vocabulary.h"

namespace vecernice {

AlarmInfoFields AlarmInfoFieldsFor(const AlarmState& state, const std::string& countdown) {
    if (state.AlarmActive)
        return {countdown, std::string(EventListText(state.EventKind))};
    const std::string notSet(AlarmNotSetText);
    return {notSet, notSet};
}

} // namespace vecernice
