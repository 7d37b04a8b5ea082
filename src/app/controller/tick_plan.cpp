// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/controller/tick_plan.h"

#include "alarm/alarm_tick.h"
#include "app/controller/shown_windows.h"
#include "app/controller/sound_ahead.h"

#include <optional>
#include <utility>

namespace vecernice {

TickPlan::TickPlan(const Clock& clock, const AlarmState& alarm, AlarmSound& alarmSound,
                   WarningSound& warningSound, const ShownWindows& windows,
                   std::function<void()> tick, QObject* parent)
    : QObject(parent)
    , clock_(clock)
    , alarm_(alarm)
    , alarmSound_(alarmSound)
    , warningSound_(warningSound)
    , windows_(windows) {
    Timer1.setObjectName(QStringLiteral("Timer1"));
    Timer1.setInterval(500);
    connect(&Timer1, &QTimer::timeout, this, tick);

    // The regular tick lands anywhere within its half second of the alarm
    // moment, and in the tray there is none: this one lands on the moment.
    exactTick_.setObjectName(QStringLiteral("exactTick"));
    exactTick_.setSingleShot(true);
    exactTick_.setTimerType(Qt::PreciseTimer);
    connect(&exactTick_, &QTimer::timeout, this, std::move(tick));

    // Windows come and go from many places (boxes, the tray, the window
    // manager); their own showing and hiding says when the regular tick is due.
    connect(&windows, &ShownWindows::changed, this, &TickPlan::PlanTicks);
}

void TickPlan::PlanTicks() {
    const bool shown = windows_.Any();
    if (shown == Timer1.isActive())
        return;
    if (shown) {
        Timer1.start();
        ScheduleExactTick();
        return;
    }
    Timer1.stop();
    // The last regular tick may be up to half a second old: the tray hint is
    // brought up to date at once, and that tick plans the next.
    exactTick_.start(0);
}

void TickPlan::TickSoon() {
    exactTick_.start(0);
}

void TickPlan::ScheduleExactTick() {
    // A tick is idempotent and clears the firing and warning flags before it
    // acts, so an extra one never fires anything twice.
    const TDateTime now = clock_.Now();
    PrepareSoundsAhead(alarm_, now, alarmSound_, warningSound_);
    const auto next = MsUntilExtraTick(
        alarm_, now, Timer1.isActive() ? std::optional<int>(Timer1.remainingTime()) : std::nullopt);
    if (!next) {
        exactTick_.stop();
        return;
    }
    exactTick_.start(static_cast<int>(*next));
}

} // namespace vecernice
