// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/alarm_arming.h"

#include "alarm/alarm_host.h"
#include "alarm/arming.h"
#include "app/text.h"
#include "app/tray_control.h"
#include "windows/message_box.h"

#include <QWidget>

#include <variant>

namespace vecernice {

AlarmArming::AlarmArming(AlarmState& alarm, const Clock& clock, AlarmHost& host, TrayControl& tray,
                         QWidget& mainWindow)
    : alarm_(alarm)
    , clock_(clock)
    , host_(host)
    , tray_(tray)
    , mainWindow_(mainWindow) {}

void AlarmArming::Arm(const ArmingFields& fields) {
    const auto result = CheckArming(fields, clock_);
    if (const auto* refusal = std::get_if<ArmingRefusal>(&result)) {
        MessageBox::Warning(&mainWindow_, ToQString(refusal->Text), ToQString(refusal->Caption));
        return;
    }
    CommitArmed(std::get<ArmedAlarm>(result));
}

void AlarmArming::CommitArmed(const ArmedAlarm& armed) {
    const TDateTime armedBefore = alarm_.ArmedAt;
    CommitArming(alarm_, armed, clock_);
    host_.SetCancelItemVisible(true);
    if (!tray_.SetObnovit1(TrayControl::Obnovit1State::Restore)) {
        // Armed all the same, but the arming stopped at the picture before
        // it recorded its moment.
        alarm_.ArmedAt = armedBefore;
        return;
    }
    // Armed from the command line, the window may never have been shown.
    if (mainWindow_.isVisible())
        tray_.HideMainForm();
}

} // namespace vecernice
