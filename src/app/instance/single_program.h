// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "alarm/command_line.h"

#include <QString>

#include <optional>
#include <string>

namespace vecernice {

struct ArmingFields;
struct ArmingRefusal;

/// What a later start asks of the running program.
class ProgramCommands {
public:
    virtual ~ProgramCommands() = default;
    /// Arms as "Aktivovat" does and goes to the tray; a refusal is returned,
    /// not shown, and leaves the alarm as it was.
    [[nodiscard]] virtual std::optional<ArmingRefusal>
    ArmFromCommandLine(const ArmingFields& fields) = 0;
    /// Disarms without the question; false when nothing was armed.
    virtual bool CancelFromCommandLine() = 0;
    /// The alarm as the alarm-info window words it.
    [[nodiscard]] virtual std::string AlarmStatus() const = 0;
    /// Brings the main window forward as "Obnovit" does; `activationToken`
    /// is the starting program's startup or activation token, or empty.
    virtual void Activate(const QString& activationToken) = 0;
};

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
    virtual void Serve(ProgramCommands& commands) = 0;
    /// The answer to RequestName(), waited for when it has not come yet.
    [[nodiscard]] virtual Claim NameClaim() = 0;
};

} // namespace vecernice
