// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/controller/alarm_arming.h"

#include "alarm/arming.h"
#include "alarm/spoken.h"
#include "app/controller/alarm_owner.h"
#include "app/controller/tray_control.h"
#include "app/text.h"
#include "windows/message_box.h"

#include <QWidget>

#include <variant>

namespace vecernice {

AlarmArming::AlarmArming(AlarmOwner& alarm, const Clock& clock, TrayControl& tray,
                         QWidget& mainWindow, ProgramModality& modality)
    : alarm_(alarm)
    , clock_(clock)
    , tray_(tray)
    , mainWindow_(mainWindow)
    , modality_(modality) {}

void AlarmArming::Arm(const ArmingFields& fields) {
    const auto result = CheckArming(fields, clock_);
    if (const auto* refusal = std::get_if<ArmingRefusal>(&result)) {
        MessageBox::Warning(modality_, &mainWindow_, ToQString(refusal->Text),
                            ToQString(refusal->Caption));
        return;
    }
    CommitArmed(std::get<ArmedAlarm>(result));
}

void AlarmArming::CommitArmed(const ArmedAlarm& armed) {
    // A picture that cannot be loaded is reported; the alarm is armed all the
    // same, but the arming stops there, before it records its moment.
    const bool pictured = tray_.SetObnovit1(TrayControl::Obnovit1State::Restore);
    alarm_.Arm(armed, pictured);
    if (!pictured)
        return;
    // Armed from the command line, the window may never have been shown.
    if (!mainWindow_.isVisible())
        return;
    tray_.HideMainForm();
    // Without a tray the window is minimised instead.
    notice_.SayWhenLeft(mainWindow_, ToQString(mainWindow_.isMinimized() ? ArmedMinimisedNotice
                                                                         : ArmedInTrayNotice));
}

} // namespace vecernice
