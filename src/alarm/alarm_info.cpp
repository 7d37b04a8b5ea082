// SPDX-License-Identifier: GPL-3.0-or-later
#include "alarm/alarm_info.h"

#include "alarm/vocabulary.h"

#include <string>

namespace vecernice {

void WriteAlarmInfoFields(const AlarmState& state, AlarmHost& host) {
    if (state.AlarmActive) {
        host.SetAlarmInfoFields(host.TrayHint(), std::string(EventListText(state.EventKind)));
        return;
    }
    const std::string notSet(AlarmNotSetText);
    host.SetAlarmInfoFields(notSet, notSet);
}

void ikonaClick(const AlarmState& state, AlarmHost& host) {
    WriteAlarmInfoFields(state, host);
    host.ShowAlarmInfoWindow();
}

} // namespace vecernice
