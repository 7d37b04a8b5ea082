// SPDX-License-Identifier: GPL-3.0-or-later
#include "alarm/alarm_tick.h"

#include "alarm/alarm_info.h"
#include "alarm/countdown.h"
#include "alarm/late_power_action.h"
#include "alarm/vocabulary.h"
#include "alarm/warning_layout.h"

#include <cstdint>
#include <string>
#include <utility>

namespace vecernice {

namespace {

void CarryOutEvent(std::int32_t kind, const std::string& message, AlarmHost& host) {
    switch (kind) {
    case aeMessage:
        host.ShowMessageWindow(message);
        break;
    case aeLogOff:
        host.LogOffUser();
        break;
    case aeStandby:
        host.EnterStandby();
        break;
    case aeRestart:
        host.RestartComputer();
        break;
    case aePowerOff:
        host.PowerOffComputer();
        break;
    case aeHibernate:
        host.HibernateComputer();
        break;
    default: // an altered saved kind: disarmed, no action
        break;
    }
}

void FireAlarm(AlarmState& state, AlarmHost& host, const Clock& clock) {
    host.CloseWarningDialog();
    // Disarmed before anything else, so later ticks never fire it again.
    state.AlarmActive = false;
    host.SetCancelItemVisible(false);
    // A power action found late is not carried out, nor is one whose sound
    // failure box was dismissed late: the box tells what was missed instead.
    const auto missed = [kind = state.EventKind, alarmTime = state.AlarmTime, &clock] {
        return IsMissedPowerAction(kind, alarmTime, clock.Now());
    };
    const auto tellMissed = [kind = state.EventKind, alarmTime = state.AlarmTime, &host] {
        const PowerNotice notice = MissedActionNoticeFor(kind, alarmTime);
        host.ShowInformation(notice.Text, notice.Caption);
    };
    if (missed()) {
        tellMissed();
        return;
    }
    // The action belongs to the alarm that fired, whatever is armed by the
    // time the sound has started or its failure box has been dismissed.
    auto carryOut = [kind = state.EventKind, message = state.MessageText, &host, missed,
                     tellMissed] {
        if (missed())
            tellMissed();
        else
            CarryOutEvent(kind, message, host);
    };
    if (state.AlarmSound.empty())
        carryOut();
    else
        host.PlayAlarmSound(state.AlarmSound, std::move(carryOut));
}

void ShowWarning(AlarmState& state, AlarmHost& host) {
    // Cleared before the dialog opens, so later ticks never warn again.
    state.WarningPending = false;
    if (const auto line = WarningLine(state.EventKind))
        host.SetWarningLineText(*line);
    host.ApplyWarningDialogLayout(WarningDialogLayoutFor(host.WarningLineWidth()));
    host.SetWarningSoundFile({});
    if (!state.WarningSound.empty())
        host.SetWarningSoundFile(state.WarningSound);
    host.ShowWarningDialog();
}

} // namespace

void Timer1Timer(AlarmState& state, AlarmHost& host, const Clock& clock) {
    host.UpdateClockLine();
    host.UpdateNameDayBannerOnTick();
    if (state.AlarmActive) {
        const TDateTime now = clock.Now();
        if (now >= state.AlarmTime)
            FireAlarm(state, host, clock);
        else if (now + state.LeadTime >= state.AlarmTime && state.WarningPending)
            ShowWarning(state, host);
    }
    host.SetTrayHint(CountdownText(state, clock.Now()));
    WriteAlarmInfoFields(state, host);
}

std::optional<TDateTime> NextDueMoment(const AlarmState& state) {
    if (!state.AlarmActive)
        return std::nullopt;
    return state.WarningPending ? state.AlarmTime - state.LeadTime : state.AlarmTime;
}

} // namespace vecernice
