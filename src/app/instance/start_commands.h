// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/instance/single_program.h"
#include "common/clock.h"

#include <QString>

#include <functional>
#include <optional>
#include <string>

namespace vecernice {

class AlarmArming;
class AlarmHost;
class AlarmOwner;
class TrayControl;
struct ArmingFields;
struct ArmingRefusal;

/// What the command line and a later start over the session bus ask of the
/// running program, and the start that goes straight to the tray.
class StartCommands final : public ProgramCommands {
public:
    /// The controller's steps these commands share with the main window.
    struct Steps {
        std::function<void()> restoreAtStart; ///< the saved alarm, once
    };
    /// Everything given outlives the commands; `views` closes the warning
    /// dialog and the alarm-info window of a cancelled alarm.
    StartCommands(AlarmOwner& alarm, const Clock& clock, TrayControl& tray, AlarmHost& views,
                  AlarmArming& arming, Steps steps);

    /// Arms as "Aktivovat" does and goes to the tray; a refusal is returned,
    /// not shown, and leaves the alarm as it was. A saved alarm not restored
    /// yet is replaced for good.
    [[nodiscard]] std::optional<ArmingRefusal>
    ArmFromCommandLine(const ArmingFields& fields) override;
    /// Disarms without the question; false when nothing was armed.
    bool CancelFromCommandLine() override;
    /// The alarm as the alarm-info window words it.
    [[nodiscard]] std::string AlarmStatus() const override;
    /// Brings the main window forward as "Obnovit" does; `activationToken`
    /// is the starting program's startup or activation token, or empty.
    void Activate(const QString& activationToken) override;
    /// Starts in the tray without showing the main window: the first show's
    /// restore of the saved alarm and colour scheme, once. Returns whether an
    /// alarm is armed then.
    bool StartInTray();

private:
    AlarmOwner& alarm_;
    const Clock& clock_;
    TrayControl& tray_;
    AlarmHost& views_;
    AlarmArming& arming_;
    const Steps steps_;
};

} // namespace vecernice
