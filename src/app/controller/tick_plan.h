// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "alarm/alarm_state.h"
#include "common/clock.h"

#include <QObject>
#include <QTimer>

#include <functional>

namespace vecernice {

class AlarmSound;
class ShownWindows;
class WarningSound;

/// When the alarm tick runs: Timer1 every half second while a window of the
/// program is on the screen; in the tray only when the countdown changes; and
/// in either case exactly at the moments of the alarm and its warning.
class TickPlan final : public QObject {
    Q_OBJECT

public:
    /// `tick` runs the alarm tick; the clock, the alarm, the players and the
    /// program's windows outlive this object.
    TickPlan(const Clock& clock, const AlarmState& alarm, AlarmSound& alarmSound,
             WarningSound& warningSound, const ShownWindows& windows, std::function<void()> tick,
             QObject* parent);

    /// After each tick: starts one extra tick at the moment the armed alarm
    /// (or its warning) is due, and without Timer1 when the countdown next
    /// changes, when that falls before the next regular tick; opens the
    /// sounds due within seconds.
    void ScheduleExactTick();
    /// A tick as soon as the program is idle again: the alarm changed
    /// outside a tick.
    void TickSoon();

private:
    /// Runs Timer1 while a window is shown, and stops it when none is.
    void PlanTicks();

    const Clock& clock_;
    const AlarmState& alarm_;
    AlarmSound& alarmSound_;
    WarningSound& warningSound_;
    const ShownWindows& windows_;
    QTimer Timer1{this};
    QTimer exactTick_{this};
};

} // namespace vecernice
