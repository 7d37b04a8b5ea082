// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/alarm_store.h"

#include "storage/autostart_entry.h"
#include "storage/saved_alarm.h"

namespace vecernice {

std::optional<std::string> SaveAlarmWithLoginEntry(const AlarmState& alarm,
                                                   const ProgramPlaces& places) {
    auto failure = SaveAlarm(alarm, places.configFolder, places.userName);
    if (!places.autostartFolder.empty())
        (void)UpdateAutostartEntry(AlarmIsSaved(places.configFolder, places.userName),
                                   places.autostartFolder, places.programFile);
    return failure;
}

std::optional<std::string> SaveAlarmAfter(AlarmChange change, const AlarmState& alarm,
                                          const ProgramPlaces& places) {
    if (change == AlarmChange::Restored || (change == AlarmChange::Warned && !alarm.AtTimeMode))
        return std::nullopt;
    return SaveAlarmWithLoginEntry(alarm, places);
}

} // namespace vecernice
