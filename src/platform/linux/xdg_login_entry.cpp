// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/xdg_login_entry.h"

#include "platform/linux/autostart_entry.h"
#include "storage/alarm_store.h"

#include <utility>

namespace vecernice {

XdgLoginEntry::XdgLoginEntry(std::string autostartFolder, std::string programFile, FileOps& ops)
    : folder_(std::move(autostartFolder))
    , programFile_(std::move(programFile))
    , ops_(ops) {}

void XdgLoginEntry::Follow(bool alarmSaved) {
    if (!folder_.empty())
        (void)UpdateAutostartEntry(alarmSaved, folder_, programFile_, ops_);
}

std::optional<std::string> SaveAlarmWithLoginEntry(const AlarmState& alarm,
                                                   const ProgramPlaces& places) {
    XdgLoginEntry entry(places.autostartFolder, places.programFile);
    return SaveAlarmWithLoginEntry(alarm, places, entry, DefaultFileOps());
}

std::optional<std::string> SaveAlarmAfter(AlarmChange change, const AlarmState& alarm,
                                          const ProgramPlaces& places) {
    XdgLoginEntry entry(places.autostartFolder, places.programFile);
    return SaveAlarmAfter(change, alarm, places, entry, DefaultFileOps());
}

} // namespace vecernice
