// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/application_events.h"

#include "platform/qt_private.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>

#include <utility>

namespace vecernice {

ApplicationEvents& ApplicationEvents::Instance() {
    static QPointer<ApplicationEvents> instance;
    if (!instance) {
        instance = new ApplicationEvents(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(instance);
    }
    return *instance;
}

void ApplicationEvents::SetGate(Gate gate) {
    gate_ = std::move(gate);
}

void ApplicationEvents::FollowTrayIconClicks() {
    // WORKAROUND: Qt 6.4's XEmbed tray icon (QSystemTrayIconSys) takes a right
    // press that follows the last one within the double-click interval as a
    // double click and ignores it, so a right click right after the menu was
    // dismissed opened nothing. Seen with Qt 6.4.2; the gate stops at the
    // versions where it was seen, to be widened once a newer Qt is checked.
    trayIconClicks_ = RunningQtBefore(6, 5);
}

bool ApplicationEvents::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if ((type == QEvent::Show || type == QEvent::Hide) && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->isWindow())
        Q_EMIT windowShownOrHidden(static_cast<QWidget*>(watched));
    if (trayIconClicks_ && type == QEvent::MouseButtonDblClick && IsTrayIconWindow(watched)) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::RightButton) {
            Q_EMIT trayIconMenuRequested(mouse->globalPosition().toPoint());
            return true;
        }
    }
    return gate_ && gate_(watched, event);
}

} // namespace vecernice
