// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "alarm/alarm_state.h"
#include "common/clock.h"

class QWidget;

namespace vecernice {

class AlarmHost;
class TrayControl;
struct ArmedAlarm;
struct ArmingFields;

/// The arming that "Aktivovat" and the command line share: the commit, the
/// tray menu and the hiding of the main window.
class AlarmArming final {
public:
    /// Everything given outlives the arming; boxes stand over `mainWindow`.
    AlarmArming(AlarmState& alarm, const Clock& clock, AlarmHost& host, TrayControl& tray,
                QWidget& mainWindow);

    /// "Aktivovat": the editor's fields through the arming check; a refusal
    /// is shown over the main window.
    void Arm(const ArmingFields& fields);
    /// The accepted arming's commit, the tray menu and the hiding.
    void CommitArmed(const ArmedAlarm& armed);

private:
    AlarmState& alarm_;
    const Clock& clock_;
    AlarmHost& host_;
    TrayControl& tray_;
    QWidget& mainWindow_;
};

} // namespace vecernice
