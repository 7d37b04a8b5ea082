// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "storage/file_ops.h"

#include <string>
#include <string_view>

namespace vecernice {

/// The entry's file name in the autostart folder: the desktop entry's own
/// name, so that a user who already starts the program at login with a copy
/// of it never gets a second program from us.
inline constexpr const char* AutostartFileName = "cz.vecernice.Vecernice.desktop";

/// The key that marks an entry as the program's own.
inline constexpr const char* OwnEntryKey = "X-Vecernice-SavedAlarm";

/// The option that tells the program it was started by the entry.
inline constexpr const char* LoginOption = "--login";

/// The Exec value that starts programFile with LoginOption: the file quoted
/// and escaped as desktop entries require. The name "vecernice", looked up on
/// PATH, when programFile is no absolute path or cannot be written in an
/// entry (malformed UTF-8, control characters).
[[nodiscard]] std::string AutostartExec(const std::string& programFile);

/// The whole entry that starts programFile at login, marked as ours.
[[nodiscard]] std::string AutostartEntryText(const std::string& programFile);

/// True when the entry's bytes carry our mark in the main group and the user
/// has not switched the entry off (Hidden, or the GNOME session's enabled
/// key); a switched-off entry is the user's from then on.
[[nodiscard]] bool IsOwnAutostartEntry(std::string_view bytes);

/// What UpdateAutostartEntry did.
enum class AutostartChange {
    Written,    ///< our entry was created or replaced
    Removed,    ///< our entry was deleted
    Unchanged,  ///< it already was as wanted
    LeftToUser, ///< an entry that is not ours is in the way; it stays as it is
    Failed,     ///< the file system refused; the old entry, if any, stays
};

/// Keeps our entry in folder while an alarm is saved and removes it when none
/// is. An entry of the same name that is not ours (another file, a link, a
/// folder, one the user switched off) is never replaced or removed. Written
/// atomically; the folder is created when missing.
[[nodiscard]] AutostartChange UpdateAutostartEntry(bool alarmSaved, const std::string& folder,
                                                   const std::string& programFile,
                                                   FileOps& ops = DefaultFileOps());

} // namespace vecernice
