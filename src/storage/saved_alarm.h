// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "alarm/alarm_state.h"
#include "common/clock.h"
#include "storage/file_ops.h"

#include <optional>
#include <string>

namespace vecernice {

/// The store's file name inside the per-user folder.
inline constexpr const char* RegistryFileName = "registry.reg";

/// "HKEY_LOCAL_MACHINE\SOFTWARE\Brezlan\Vecernice\" followed by the user name.
[[nodiscard]] std::string AlarmKey(const std::string& userName);

/// What a restore asks of the tray menu item "Zrušit alarm".
enum class CancelItem {
    Leave, ///< keep it as it is (hidden at start)
    Show,
    Hide,
};

/// Reads the saved alarm of userName from folder/registry.reg into state and
/// arms it when its "Kdy" lies strictly after clock.Now(). A failed read ends
/// the restore silently with AlarmActive false; the fields read before it keep
/// their new values. A stored event kind outside 0..5 is read but not armed.
[[nodiscard]] CancelItem RestoreAlarm(AlarmState& state, const std::string& folder,
                                      const std::string& userName, const Clock& clock);

/// Writes the armed clock-time alarm of userName to folder/registry.reg, or
/// only "Alarm" = 0 when there is none; every other value and key stays. Nothing
/// when it was saved or when the folder or file could not be opened (silently);
/// otherwise the message to show ("Failed to set data for 'Alarm'"). The old
/// file is never lost.
[[nodiscard]] std::optional<std::string> SaveAlarm(const AlarmState& state,
                                                   const std::string& folder,
                                                   const std::string& userName,
                                                   FileOps& ops = DefaultFileOps());

/// True when folder/registry.reg holds a saved alarm of userName ("Alarm" = 1),
/// whatever the last save did.
[[nodiscard]] bool AlarmIsSaved(const std::string& folder, const std::string& userName);

} // namespace vecernice
