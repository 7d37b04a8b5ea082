// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/window_state_order.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QtGlobal>

namespace vecernice {

WindowStateOrder::WindowStateOrder(QWidget* window)
    : QObject(window)
    , window_(window) {
    window->installEventFilter(this);
}

bool WindowStateOrder::eventFilter(QObject* watched, QEvent* event) {
    if (watched != window_ || event->type() != QEvent::WindowStateChange)
        return QObject::eventFilter(watched, event);
#if QT_VERSION < QT_VERSION_CHECK(6, 5, 0)
    // WORKAROUND: Qt 6.4's xcb platform under xfwm4: the window manager marks a
    // withdrawn window Withdrawn and takes away its _NET_WM_STATE_HIDDEN, so a
    // window that went to the tray is reported as no longer minimised. It stays
    // minimised for Qt, whose platform window still asks to be mapped iconic:
    // only a restore shows it normal again. Checked again with a later Qt.
    if (!window_->isVisible() && event->spontaneous() && !window_->isMinimized()) {
        window_->setWindowState(window_->windowState() | Qt::WindowMinimized);
        return false;
    }
#endif
    // The handlers follow the state the window settles in, right after the
    // change: hiding from inside it confuses some window managers, and xfwm4
    // reports a window it maps minimised for a moment before it is restored.
    if (!stateChangePending_) {
        stateChangePending_ = true;
        QTimer::singleShot(0, this, &WindowStateOrder::StateSettled);
    }
    return false;
}

void WindowStateOrder::StateSettled() {
    stateChangePending_ = false;
    const bool minimized = window_->isMinimized();
    if (minimized == wasMinimized_)
        return;
    wasMinimized_ = minimized;
    // A hidden window is neither minimised nor restored by the user.
    if (!window_->isVisible())
        return;
    if (minimized)
        Q_EMIT minimised();
    else
        Q_EMIT restored();
}

} // namespace vecernice
