// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace vecernice {

/// The well-known name of the running program on the session bus: the
/// desktop entry's id.
inline constexpr const char* BusName = "cz.vecernice.Vecernice";
/// The object that carries both of its interfaces.
inline constexpr const char* BusPath = "/cz/vecernice/Vecernice";
/// The interface of our own: what the command line asks of a running program.
inline constexpr const char* CommandLineInterface = "cz.vecernice.Vecernice.CommandLine";

} // namespace vecernice
