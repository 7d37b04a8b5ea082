// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/instance/stored_alarm_commands.h"

#include "alarm/alarm_state.h"
#include "alarm/command_line.h"
#include "storage/alarm_store.h"
#include "storage/saved_alarm.h"

namespace vecernice {

namespace {

AlarmState Restored(const ProgramPlaces& places, const Clock& clock) {
    AlarmState state;
    (void)RestoreAlarm(state, places.configFolder, places.userName, clock);
    return state;
}

} // namespace

std::string StoredAlarmStatus(const ProgramPlaces& places, const Clock& clock) {
    return AlarmStatusText(Restored(places, clock), clock.Now());
}

StoredCancel CancelStoredAlarm(const ProgramPlaces& places, const Clock& clock,
                               StoreBackends store) {
    AlarmState state = Restored(places, clock);
    if (!state.AlarmActive)
        return {};
    state.AlarmActive = false;
    // As the program's close handling leaves it: "Alarm" = 0 and no login entry.
    return {true, SaveAlarmWithLoginEntry(state, places, store.loginEntry, store.files)
                      .value_or(std::string())};
}

} // namespace vecernice
