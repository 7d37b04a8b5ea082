// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/controller/alarm_power.h"

#include "alarm/late_power_action.h"
#include "alarm/power_refusal.h"
#include "alarm/vocabulary.h"
#include "app/text.h"
#include "windows/message_box.h"

#include <QWidget>

#include <utility>

namespace vecernice {

AlarmPower::AlarmPower(PowerBackend& backend, DesktopPower& desktop, const AlarmState& alarm,
                       const Clock& clock, QWidget& boxParent, ProgramModality& modality,
                       PowerActions::SaveFirst saveFirst, ShowWarning showWarning,
                       PowerActions::Finished finished, std::function<void()> woken)
    : backend_(backend)
    , alarm_(alarm)
    , clock_(clock)
    , boxParent_(boxParent)
    , modality_(modality)
    , woken_(std::move(woken))
    , sleepLock_(backend, desktop, {"Vecernice", "cz.vecernice.Vecernice"})
    , actions_(
          backend, sleepLock_, std::move(saveFirst),
          [showWarning = std::move(showWarning)](
              const EventKindRow& kind, const PowerOutcome& outcome, std::function<void()> seen) {
              const PowerNotice notice = RefusalNoticeFor(kind.Value, outcome.Reason, outcome.Text);
              // Shown also when the main window has closed: the program ends
              // only once the user has seen it.
              showWarning(ToQString(notice.Text), ToQString(notice.Caption), std::move(seen));
          },
          [this, finished = std::move(finished)](bool programEnds) {
              // Back from the program's own standby, or from a request that
              // was not carried out: what is armed holds the locks again.
              if (!programEnds)
                  KeepAwakeForAlarm();
              finished(programEnds);
          }) {}

PowerActions::Late AlarmPower::Late(const EventKindRow& event) const {
    // Asked while the alarm carries the action out: its moment is the one
    // that fired, or the one the sound held up.
    return [this, kind = event.Value,
            alarmTime = soundHeldAlarm_.value_or(alarm_.AlarmTime)](std::function<void()> seen) {
        if (!IsMissedPowerAction(kind, alarmTime, clock_.Now()))
            return false;
        // The tick found the action in time; only a box held it up since.
        const PowerNotice notice =
            MissedActionNoticeFor(kind, alarmTime, MissedBecause::AnsweredLate);
        MessageBox::Information(modality_, &boxParent_, ToQString(notice.Text),
                                ToQString(notice.Caption), std::move(seen));
        return true;
    };
}

void AlarmPower::CarryOutForAlarm(const EventKindRow& kind) {
    actions_.CarryOut(kind, Late(kind));
}

void AlarmPower::RunHeldBySound(TDateTime fired, const std::function<void()>& then) {
    soundHeldAlarm_ = fired;
    then();
    soundHeldAlarm_.reset();
}

void AlarmPower::KeepAwakeForAlarm() {
    // The bus is reached only once an alarm is armed: most runs never need it.
    if (alarm_.AlarmActive && !watchesSleep_) {
        watchesSleep_ = true;
        // A sleep that spanned the alarm's moment is found at once, not at
        // the next timer. The service outlives this object.
        backend_.WatchSleep([this, alive = std::weak_ptr<const bool>(alive_)](bool goingToSleep) {
            if (alive.expired())
                return;
            if (goingToSleep) {
                sleepLock_.GoingToSleep();
                return;
            }
            sleepLock_.Woke();
            woken_();
        });
    }
    sleepLock_.KeepAwake(KeepAwakeReason(alarm_));
}

} // namespace vecernice
