// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/alarm_store.h"

#include "storage/saved_alarm.h"

namespace vecernice {

std::optional<std::string> SaveAlarmWithLoginEntry(const AlarmState& alarm,
                                                   const ProgramPlaces& places, LoginEntry& entry,
                                                   FileOps& ops) {
    auto failure = SaveAlarm(alarm, places.configFolder, places.userName, ops);
    entry.Follow(AlarmIsSaved(places.configFolder, places.userName));
    return failure;
}

std::optional<std::string> SaveAlarmAfter(AlarmChange change, const AlarmState& alarm,
                                          const ProgramPlaces& places, LoginEntry& entry,
                                          FileOps& ops) {
    if (change == AlarmChange::Restored || (change == AlarmChange::Warned && !alarm.AtTimeMode))
        return std::nullopt;
    return SaveAlarmWithLoginEntry(alarm, places, entry, ops);
}

} // namespace vecernice
