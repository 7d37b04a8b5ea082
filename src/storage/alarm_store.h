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

/// The two above with the platform's files and its login entry in
/// places.autostartFolder (none when that is empty). Defined by the platform's backend
/// (src/platform/linux), for the shell that is given no entry of its own.
[[nodiscard]] std::optional<std::string> SaveAlarmWithLoginEntry(const AlarmState& alarm,
                                                                 const ProgramPlaces& places);
[[nodiscard]] std::optional<std::string> SaveAlarmAfter(AlarmChange change, const AlarmState& alarm,
                                                        const ProgramPlaces& places);

} // namespace vecernice
