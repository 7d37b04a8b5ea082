// SPDX-License-Identifier: GPL-3.0-or-later
#include "alarm/alarm_tick.h"

#include "alarm/countdown.h"
#include "alarm/late_power_action.h"
#include "alarm/vocabulary.h"
#include "common/datetime.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace vecernice {

namespace {

void CarryOutEvent(std::int32_t kind, const std::string& message, AlarmHost& host) {
    // An altered saved kind: disarmed, no action.
    if (const EventKindRow* row = EventKindOf(kind))
        host.CarryOutEvent(*row, message);
}

} // namespace

TickResult Timer1Timer(AlarmState& state, const Clock& clock) {
    TickResult result;
    if (state.AlarmActive) {
        const TDateTime now = clock.Now();
        if (now >= state.AlarmTime) {
            // Disarmed before anything is shown, so later ticks never fire it again.
            state.AlarmActive = false;
            result.Fired =
                FiredAlarm{state.EventKind, state.MessageText, state.AlarmSound, state.AlarmTime};
        } else if (now + state.LeadTime >= state.AlarmTime && state.WarningPending) {
            // Cleared before the dialog opens, so later ticks never warn again.
            state.WarningPending = false;
            result.Warning = WarningDue{WarningLine(state.EventKind), state.WarningSound};
        }
    }
    result.Countdown = CountdownText(state, clock.Now());
    result.Info = AlarmInfoFieldsFor(state, result.Countdown);
    return result;
}

void CarryOutFiredAlarm(const FiredAlarm& fired, AlarmHost& host, const Clock& clock) {
    host.CloseWarningDialog();
    // A power action found late is not carried out, nor is one whose sound
    // failure box was dismissed late: the box tells what was missed and why.
    const auto missed = [kind = fired.EventKind, alarmTime = fired.AlarmTime, &clock] {
        return IsMissedPowerAction(kind, alarmTime, clock.Now());
    };
    const auto tellMissed = [kind = fired.EventKind, alarmTime = fired.AlarmTime,
                             &host](MissedBecause why) {
        const PowerNotice notice = MissedActionNoticeFor(kind, alarmTime, why);
        host.ShowInformation(notice.Text, notice.Caption);
    };
    if (missed()) {
        tellMissed(MissedBecause::NotRunning);
        return;
    }
    // The action belongs to the alarm that fired, whatever is armed by the
    // time the sound has started or its failure box has been dismissed.
    auto carryOut = [kind = fired.EventKind, message = fired.MessageText, &host, missed,
                     tellMissed] {
        if (missed())
            tellMissed(MissedBecause::AnsweredLate);
        else
            CarryOutEvent(kind, message, host);
    };
    if (fired.AlarmSound.empty())
        carryOut();
    else
        host.PlayAlarmSound(fired.AlarmSound, std::move(carryOut));
}

std::optional<TDateTime> NextDueMoment(const AlarmState& state) {
    if (!state.AlarmActive)
        return std::nullopt;
    return state.WarningPending ? state.AlarmTime - state.LeadTime : state.AlarmTime;
}

std::optional<long long> MsUntilExtraTick(const AlarmState& state, TDateTime now,
                                          std::optional<int> msUntilRegularTick) {
    std::optional<long long> next;
    if (const auto due = NextDueMoment(state))
        next = std::max(0LL, static_cast<long long>(std::ceil((*due - now) * double(MSecsPerDay))));
    // Without the regular tick the tray hint still counts down by the second.
    if (!msUntilRegularTick)
        if (const auto change = MsUntilCountdownChanges(state, now))
            next = next ? std::min(*next, *change) : *change;
    if (next && msUntilRegularTick && *next >= *msUntilRegularTick)
        return std::nullopt;
    return next;
}

} // namespace vecernice
