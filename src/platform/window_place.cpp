// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/window_place.h"

#include <QEvent>
#include <QGuiApplication>
#include <QRect>
#include <QWidget>

#if VECERNICE_X11_TRAY
#include <xcb/xcb.h>

#include <cstdint>
#endif

namespace vecernice {

WindowPlace::WindowPlace(QWidget* window)
    : QObject(window)
    , window_(window) {
    window->installEventFilter(this);
}

void WindowPlace::PutBack() {
    window_->setGeometry(QRect(*hiddenAt_, window_->size()));
#if VECERNICE_X11_TRAY
    // Qt 6.4 maps a hidden window as soon as its minimised state is taken
    // away, before it moves it, and its own move takes that state away:
    // the X window moves back by itself, while it is off the screen.
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection || !window_->windowHandle())
        return;
    const std::uint32_t place[] = {static_cast<std::uint32_t>(hiddenAt_->x()),
                                   static_cast<std::uint32_t>(hiddenAt_->y())};
    xcb_configure_window(connection, static_cast<xcb_window_t>(window_->winId()),
                         XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, place);
    xcb_flush(connection);
#endif
}

bool WindowPlace::eventFilter(QObject* watched, QEvent* event) {
    if (watched != window_)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::Hide:
        // The program's own hiding; a window the window manager minimises
        // keeps its place. The manager has not answered the hiding yet.
        if (!event->spontaneous())
            hiddenAt_ = window_->geometry().topLeft();
        break;
    case QEvent::Move:
        if (hiddenAt_ && !window_->isVisible() && window_->geometry().topLeft() != *hiddenAt_)
            PutBack();
        break;
    case QEvent::Show:
        hiddenAt_.reset();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace vecernice
