// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/controller/tick_plan.h"

#include "alarm/alarm_tick.h"
#include "alarm/countdown.h"
#include "app/controller/sound_ahead.h"
#include "common/datetime.h"
#include "platform/application_events.h"
#include "platform/qt_private.h"

#include <QApplication>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace vecernice {

namespace {

// A window the user can see and that a tick may change. The tray icon's own
// window, menus and tooltips never need the regular tick.
bool ShowsSomething(const QWidget* window) {
    const Qt::WindowType type = window->windowType();
    return window->isVisible() && (type == Qt::Window || type == Qt::Dialog) &&
           !IsTrayIconWindow(window);
}

} // namespace

TickPlan::TickPlan(const Clock& clock, const AlarmState& alarm, AlarmSound& alarmSound,
                   WarningSound& warningSound, std::function<void()> tick, QObject* parent)
    : QObject(parent)
    , clock_(clock)
    , alarm_(alarm)
    , alarmSound_(alarmSound)
    , warningSound_(warningSound) {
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
    // manager); their show and hide events say when the regular tick is due.
    connect(&ApplicationEvents::Instance(), &ApplicationEvents::windowShownOrHidden, this, [this] {
        // Once the event has done its work: a window being hidden may still
        // count as visible while its hide event runs.
        if (!std::exchange(planPending_, true))
            QMetaObject::invokeMethod(this, &TickPlan::PlanTicks, Qt::QueuedConnection);
    });
}

bool TickPlan::AnyWindowShown() const {
    const auto windows = QApplication::topLevelWidgets();
    return std::any_of(windows.cbegin(), windows.cend(), ShowsSomething);
}

void TickPlan::PlanTicks() {
    planPending_ = false;
    const bool shown = AnyWindowShown();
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
    double msUntilNext = std::numeric_limits<double>::infinity();
    if (const auto due = NextDueMoment(alarm_))
        msUntilNext = std::max(0.0, std::ceil((*due - now) * double(MSecsPerDay)));
    // Without the regular tick the tray hint still counts down by the second.
    if (!Timer1.isActive())
        if (const auto change = MsUntilCountdownChanges(alarm_, now))
            msUntilNext = std::min(msUntilNext, double(*change));
    const int msUntilRegular =
        Timer1.isActive() ? Timer1.remainingTime() : std::numeric_limits<int>::max();
    if (msUntilNext >= msUntilRegular) {
        exactTick_.stop();
        return;
    }
    exactTick_.start(static_cast<int>(msUntilNext));
}

} // namespace vecernice
