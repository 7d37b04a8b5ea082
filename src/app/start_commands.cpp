// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/start_commands.h"

#include "alarm/alarm_cancel.h"
#include "alarm/arming.h"
#include "alarm/command_line.h"
#include "app/alarm_arming.h"
#include "app/tray_control.h"
#include "platform/session_platform.h"

#include <utility>
#include <variant>

namespace vecernice {

StartCommands::StartCommands(AlarmState& alarm, const Clock& clock, TrayControl& tray,
                             AlarmHost& host, AlarmArming& arming, Steps steps)
    : alarm_(alarm)
    , clock_(clock)
    , tray_(tray)
    , host_(host)
    , arming_(arming)
    , steps_(std::move(steps)) {}

std::optional<ArmingRefusal> StartCommands::ArmFromCommandLine(const ArmingFields& fields) {
    const auto result = CheckArming(fields, clock_);
    if (const auto* refusal = std::get_if<ArmingRefusal>(&result))
        return *refusal;
    // Started to arm: what the start would restore is replaced now, and the
    // window's first show later must not bring it back.
    steps_.restoreAtStart();
    arming_.CommitArmed(std::get<ArmedAlarm>(result));
    tray_.KeepReachable();
    // The tray hint counts down from now, also when nothing was shown yet.
    steps_.Timer1Timer();
    return std::nullopt;
}

bool StartCommands::CancelFromCommandLine() {
    if (!alarm_.AlarmActive)
        return false;
    CancelAlarm(alarm_, host_);
    // The tray hint turns idle now rather than at the next tick in the tray.
    steps_.Timer1Timer();
    return true;
}

std::string StartCommands::AlarmStatus() const {
    return AlarmStatusText(alarm_, clock_.Now());
}

void StartCommands::Activate(const QString& activationToken) {
    UseActivationToken(activationToken);
    tray_.ShowMainForm();
    (void)tray_.SetObnovit1(TrayControl::Obnovit1State::Minimise);
}

bool StartCommands::StartInTray() {
    steps_.restoreAtStart();
    if (!alarm_.AlarmActive)
        return false;
    (void)tray_.SetObnovit1(TrayControl::Obnovit1State::Restore);
    tray_.KeepReachable();
    steps_.Timer1Timer();
    return true;
}

} // namespace vecernice
