// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "alarm/alarm_state.h"
#include "common/clock.h"
#include "system/power_actions.h"
#include "system/sleep_guard.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace vecernice {

class DesktopPower;
class ProgramModality;
class PowerBackend;

/// The power actions as the alarm and the tray menu carry them out, the late
/// check of an alarm's action, and the locks that keep an armed power action
/// from being slept through, with the sleeps and wakings of the computer.
class AlarmPower final {
public:
    /// Shows the warning box and calls `seen` once it is dismissed.
    using ShowWarning = std::function<void(const QString& text, const QString& caption,
                                           std::function<void()> seen)>;

    /// `boxParent` carries the missed action's box; `finished` ends the
    /// program or has it go on as it was; `woken` ticks once the computer
    /// wakes. The services, the alarm, the clock, the box parent and the
    /// modality outlive this object.
    AlarmPower(PowerBackend& backend, DesktopPower& desktop, const AlarmState& alarm,
               const Clock& clock, QWidget& boxParent, ProgramModality& modality,
               PowerActions::SaveFirst saveFirst, ShowWarning showWarning,
               PowerActions::Finished finished, std::function<void()> woken);

    /// The five operations for the tray menu: the user's own choice, meant
    /// for now, with none of an alarm's late check.
    [[nodiscard]] PowerActions& Commands() { return actions_; }
    /// The action of an alarm of `kind`, a row of EventKindTable.
    void CarryOutForAlarm(const EventKindRow& kind);
    /// Runs `then` as the action of the alarm that fired at `fired`, however
    /// long its sound held it up.
    void RunHeldBySound(TDateTime fired, const std::function<void()>& then);
    /// Holds the locks while a power action is armed, and from the first
    /// arming on follows the computer's sleeps and wakings.
    void KeepAwakeForAlarm();

private:
    /// Too late once the saving's boxes have held the action past its moment.
    [[nodiscard]] PowerActions::Late Late(const EventKindRow& kind) const;

    PowerBackend& backend_;
    const AlarmState& alarm_;
    const Clock& clock_;
    QWidget& boxParent_;
    ProgramModality& modality_;
    const std::function<void()> woken_;
    SleepGuard sleepLock_;
    PowerActions actions_;
    bool watchesSleep_ = false;
    // The moment of the alarm whose sound holds up its action, while the action starts.
    std::optional<TDateTime> soundHeldAlarm_;
    // Gone with this object: the service's later news finds nobody.
    std::shared_ptr<const bool> alive_ = std::make_shared<const bool>(true);
};

} // namespace vecernice
