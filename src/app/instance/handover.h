// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "alarm/command_line.h"

#include <optional>

namespace vecernice {

/// Hands the command line to the program that already runs in this session
/// and prints its answer; returns the exit status. Nothing when no program
/// holds the name or there is no session bus: this start is then the one.
/// Needs no Qt and no display, so that a second start ends quickly.
[[nodiscard]] std::optional<int> HandOver(const CommandLine& line);

} // namespace vecernice
