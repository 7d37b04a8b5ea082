// SPDX-License-Identifier: GPL-3.0-or-later
// When Timer1Timer runs: every half second while a window is on the screen;
// in the tray only when what the tray shows changes.
#include "app/controller.h"

#include "alarm/alarm_tick.h"
#include "alarm/countdown.h"
#include "alarm/late_power_action.h"
#include "app/sound_ahead.h"
#include "common/datetime.h"
#include "system/alarm_sound.h"
#include "system/power_backend.h"
#include "system/sleep_inhibitor.h"
#include "windows/program_modality.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <limits>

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

void Controller::SetupTicks() {
    Timer1.setObjectName(QStringLiteral("Timer1"));
    Timer1.setInterval(500);
    connect(&Timer1, &QTimer::timeout, this, &Controller::Timer1Timer);

    // The regular tick lands anywhere within its half second of the alarm
    // moment, and in the tray there is none: this one lands on the moment.
    exactTick_.setObjectName(QStringLiteral("exactTick"));
    exactTick_.setSingleShot(true);
    exactTick_.setTimerType(Qt::PreciseTimer);
    connect(&exactTick_, &QTimer::timeout, this, &Controller::Timer1Timer);

    // Windows come and go from many places (boxes, the tray, the window
    // manager); their show and hide events say when the regular tick is due.
    qApp->installEventFilter(this);
}

bool Controller::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if ((type == QEvent::Show || type == QEvent::Hide) && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->isWindow() && !planPending_) {
        // Once the event has done its work: a window being hidden may still
        // count as visible while its hide event runs.
        planPending_ = true;
        QMetaObject::invokeMethod(this, &Controller::PlanTicks, Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
}

bool Controller::AnyWindowShown() const {
    const auto windows = QApplication::topLevelWidgets();
    return std::any_of(windows.cbegin(), windows.cend(), ShowsSomething);
}

void Controller::PlanTicks() {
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

void Controller::Timer1Timer() {
    // A window that has not been drawn yet (started minimised) has a tray
    // icon all the same.
    ShowTrayIcon();
    if (alarm_.AlarmActive && !alarm_.AlarmSound.empty())
        MediaPlayer1->WarmUp(); // the first alarm sound as punctual as the rest
    ApplyTick(vecernice::Timer1Timer(alarm_, clock_));
    ScheduleExactTick();
}

void Controller::ScheduleExactTick() {
    // A tick is idempotent and clears the firing and warning flags before it
    // acts, so an extra one never fires anything twice.
    const TDateTime now = clock_.Now();
    PrepareSoundsAhead(alarm_, now, *MediaPlayer1, *warningPlayer_);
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

void Controller::KeepAwakeForAlarm() {
    // The bus is reached only once an alarm is armed: most runs never need it.
    if (alarm_.AlarmActive && !watchesWaking_) {
        watchesWaking_ = true;
        // A sleep that spanned the alarm's moment is found at once, not at
        // the next timer.
        // The service outlives the controller.
        powerService_->WatchWaking([self = QPointer<Controller>(this)] {
            if (self)
                self->Timer1Timer();
        });
    }
    sleepLock_->KeepAwake(KeepAwakeReason(alarm_));
}

} // namespace vecernice
