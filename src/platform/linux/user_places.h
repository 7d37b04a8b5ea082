// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "common/paths.h"

#include <string>

namespace vecernice {

/// The real program file (symbolic links resolved); empty when it cannot be found.
[[nodiscard]] std::string ProgramFile();

/// The folder of the real program file (symbolic links resolved), without a
/// trailing separator; empty when it cannot be found.
[[nodiscard]] std::string ProgramFolder();

/// The per-user folder for the program's settings: $XDG_CONFIG_HOME/vecernice,
/// or ~/.config/vecernice when the variable is unset or not an absolute path.
/// Only computes the path; creating it is the writer's job.
[[nodiscard]] std::string ConfigFolder();

/// The user's autostart folder, beside the per-user folder:
/// $XDG_CONFIG_HOME/autostart or ~/.config/autostart.
[[nodiscard]] std::string AutostartFolder();

/// The login name of the effective user, from the password database; never
/// from the environment. Empty when the uid has no entry.
[[nodiscard]] std::string UserName();

/// The running program's places: ProgramFolder, ConfigFolder, UserName,
/// AutostartFolder, ProgramFile.
[[nodiscard]] ProgramPlaces RunningProgramPlaces();

} // namespace vecernice
