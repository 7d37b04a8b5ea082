// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "alarm/alarm_state.h"
#include "alarm/arming.h"
#include "common/datetime.h"

#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace vecernice {

/// What a start of the program is asked to do.
enum class CommandAction {
    Start,   ///< no option: the main window, as from the menu
    Login,   ///< --login: the login entry's start, straight to the tray
    Help,    ///< --help
    Version, ///< --version
    Arm,     ///< --in or --at, with the arming options
    Cancel,  ///< --cancel
    Status,  ///< --status
};

/// Arming options by their long names without the dashes ("in", "at", "date",
/// "event", "message", "warn", "sound", "warning-sound") with their values as
/// typed; the same pairs travel to a running program over the session bus.
using ArmingOptions = std::vector<std::pair<std::string, std::string>>;

struct CommandLine {
    CommandAction Action = CommandAction::Start;
    ArmingOptions Arming; ///< only for CommandAction::Arm
};

/// A command line that cannot be followed: one line, without the help hint.
struct UsageError {
    std::string Text;

    friend bool operator==(const UsageError&, const UsageError&) = default;
};

/// Reads the arguments after the program's name. Long options only, as
/// "--name value" or "--name=value"; every value is kept byte for byte. A
/// malformed time, date, lead or event, an unknown option, a repeated one or
/// a combination that makes no sense is a usage error. --help and --version
/// answer at once, whatever follows them.
[[nodiscard]] std::variant<CommandLine, UsageError>
ParseCommandLine(const std::vector<std::string>& arguments);

/// The editor's fields that the arming options stand for, as if typed into
/// the main window and "Aktivovat" pressed: the ranges are left to the arming
/// check. An alarm clock without a date is today's, or tomorrow's once that
/// time of day has passed at `now`.
[[nodiscard]] std::variant<ArmingFields, UsageError> ArmingFieldsFor(const ArmingOptions& options,
                                                                     TDateTime now);

/// The alarm as the alarm-info window words it: "Za: " and the countdown,
/// a line break, "Co: " and the event; "Alarm není nastaven." while nothing
/// is armed.
[[nodiscard]] std::string AlarmStatusText(const AlarmState& state, TDateTime now);

/// The second line of every usage error.
inline constexpr const char* HelpHint = "Nápovědu vypíše „vecernice --help“.";

/// What --help prints.
[[nodiscard]] std::string HelpText();

} // namespace vecernice
