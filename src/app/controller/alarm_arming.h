// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "common/clock.h"
#include "platform/accessibility/screen_reader_notice.h"

class QWidget;

namespace vecernice {

class AlarmOwner;
class ProgramModality;
class TrayControl;
struct ArmedAlarm;
struct ArmingFields;

/// The arming that "Aktivovat" and the command line share: the commit, the
/// tray menu and the hiding of the main window, which a screen reader tells.
class AlarmArming final {
public:
    /// Everything given outlives the arming; boxes stand over `mainWindow`.
    AlarmArming(AlarmOwner& alarm, const Clock& clock, TrayControl& tray, QWidget& mainWindow,
                ProgramModality& modality);

    /// "Aktivovat": the editor's fields through the arming check; a refusal
    /// is shown over the main window.
    void Arm(const ArmingFields& fields);
    /// The accepted arming's commit, the tray menu and the hiding.
    void CommitArmed(const ArmedAlarm& armed);

private:
    AlarmOwner& alarm_;
    const Clock& clock_;
    TrayControl& tray_;
    QWidget& mainWindow_;
    ProgramModality& modality_;
    ScreenReaderNotice notice_;
};

} // namespace vecernice
