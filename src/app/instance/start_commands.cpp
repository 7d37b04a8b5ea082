// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/instance/start_commands.h"

#include "alarm/arming.h"
#include "alarm/command_line.h"
#include "app/controller/alarm_arming.h"
#include "app/controller/alarm_owner.h"
#include "app/controller/tray_control.h"
#include "platform/session_platform.h"

#include <utility>
#include <variant>

namespace vecernice {

StartCommands::StartCommands(AlarmOwner& alarm, const Clock& clock, TrayControl& tray,
                             AlarmHost& views, AlarmArming& arming, Steps steps)
    : alarm_(alarm)
    , clock_(clock)
    , tray_(tray)
    , views_(views)
    , arming_(arming)
    , steps_(std::move(steps)) {}

std::optional<ArmingRefusal> StartCommands::ArmFromCommandLine(const ArmingFields& fields) {
    // Checked before anything is touched, so a refused alarm returns with the state, the saved
    // alarm and the tray unchanged.
    const auto result = CheckArming(fields, clock_);
    if (const auto* refusal = std::get_if<ArmingRefusal>(&result))
        return *refusal;
    // Started to arm: what the start would restore is replaced now, and the
    // window's first show later must not bring it back.
    steps_.restoreAtStart();
    // Past the refusal check the result holds the armed alarm. It is committed after the restore,
    // so that it replaces the restored one and not the other way round.
    arming_.CommitArmed(std::get<ArmedAlarm>(result));
    tray_.KeepReachable();
    return std::nullopt;
}

bool StartCommands::CancelFromCommandLine() {
    return alarm_.Cancel(alarm_.Arming(), views_);
}

std::string StartCommands::AlarmStatus() const {
    return AlarmStatusText(alarm_.State(), clock_.Now());
}

void StartCommands::Activate(const QString& activationToken) {
    // The token has to be in place before the window is raised, since the raising is what it
    // vouches for. The menu item then offers minimising, because the window is now shown.
    UseActivationToken(activationToken);
    tray_.ShowMainForm();
    (void)tray_.SetObnovit1(TrayControl::Obnovit1State::Minimise);
}

bool StartCommands::StartInTray() {
    steps_.restoreAtStart();
    // Looked at only after the restore, which may have armed the saved alarm. With none armed the
    // tray is left alone, and the login start in main() then ends the program.
    if (!alarm_.State().AlarmActive)
        return false;
    (void)tray_.SetObnovit1(TrayControl::Obnovit1State::Restore);
    tray_.KeepReachable();
    return true;
}

} // namespace vecernice
