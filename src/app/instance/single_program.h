// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "alarm/command_line.h"

#include <optional>

namespace vecernice {

class StartCommands;

/// A start's way to the program that already runs in this session.
class ProgramHandOver {
public:
    virtual ~ProgramHandOver() = default;
    /// Hands the command line to the running program and prints its answer;
    /// returns the exit status. Nothing when no program runs or there is no
    /// way to reach one: this start is then the one.
    [[nodiscard]] virtual std::optional<int> HandOver(const CommandLine& line) = 0;
};

/// The running program's claim to be the session's one, and its answers to
/// the starts that come after it.
class ProgramService {
public:
    virtual ~ProgramService() = default;

    enum class Claim {
        Owned, ///< the claim is ours: this is the session's program
        Taken, ///< another program holds it: hand the request over
        NoBus, ///< nothing to claim on: the program runs alone
    };
    /// Asks for the claim without waiting: it is answered while the program
    /// is built.
    virtual void RequestName() = 0;
    /// The commands that answer later starts. Given before the event loop
    /// runs, which answers the calls; until then calls wait.
    virtual void Serve(StartCommands& commands) = 0;
    /// The answer to RequestName(), waited for when it has not come yet.
    [[nodiscard]] virtual Claim NameClaim() = 0;
};

} // namespace vecernice
