// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "alarm/alarm_change.h"
#include "alarm/alarm_state.h"
#include "common/paths.h"
#include "storage/file_ops.h"
#include "storage/login_entry.h"

#include <optional>
#include <string>

namespace vecernice {

/// Where the store writes: the platform's file calls and its login entry.
struct StoreBackends {
    FileOps& files;
    LoginEntry& loginEntry;
};

/// Saves the alarm to the store of `places` (SaveAlarm), then keeps the login
/// entry in step with what the store holds, so that a failed save leaves no
/// entry for an alarm that is not there. Returns the save's failure to show,
/// if any; the entry's own failures are not told.
[[nodiscard]] std::optional<std::string> SaveAlarmWithLoginEntry(const AlarmState& alarm,
                                                                 const ProgramPlaces& places,
                                                                 LoginEntry& entry, FileOps& ops);

/// After `change`, what the close would save, at once, so that a crash or a
/// power cut loses no armed alarm and brings back no cancelled one. Nothing
/// is written for a restore, which changed nothing in the store, nor for the
/// warning of an alarm that is not kept. Returns the save's failure, if any.
[[nodiscard]] std::optional<std::string> SaveAlarmAfter(AlarmChange change, const AlarmState& alarm,
                                                        const ProgramPlaces& places,
                                                        LoginEntry& entry, FileOps& ops);

} // namespace vecernice
