// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/window_place.h"

#include <QEvent>
#include <QRect>
#include <QWidget>

namespace vecernice {

WindowPlace::WindowPlace(QWidget* window)
    : QObject(window)
    , window_(window) {
    window->installEventFilter(this);
}

bool WindowPlace::eventFilter(QObject* watched, QEvent* event) {
    // Only the program's own hiding and showing: the window manager's come
    // as spontaneous events, and a window it minimises keeps its place.
    if (watched != window_ || event->spontaneous())
        return QObject::eventFilter(watched, event);
    if (event->type() == QEvent::Hide) {
        // The window manager has not answered the hiding yet.
        hiddenAt_ = window_->geometry().topLeft();
    } else if (event->type() == QEvent::Show && hiddenAt_) {
        // Before the window is mapped again, so it asks for the place it had.
        if (window_->geometry().topLeft() != *hiddenAt_)
            window_->setGeometry(QRect(*hiddenAt_, window_->size()));
        hiddenAt_.reset();
    }
    return QObject::eventFilter(watched, event);
}

} // namespace vecernice
