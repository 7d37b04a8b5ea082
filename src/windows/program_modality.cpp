// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/program_modality.h"

#include "platform/qt_private.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <vector>

namespace vecernice {

namespace {

bool IsInputEvent(QEvent::Type type) {
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::DragEnter:
    case QEvent::Drop:
        return true;
    default:
        return false;
    }
}

bool IsPress(QEvent::Type type) {
    return type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick ||
           type == QEvent::TouchBegin || type == QEvent::TabletPress;
}

/// Whether `window` is one of `modal`'s own windows (a dialog it opened).
bool Owns(const QWidget* modal, const QWidget* window) {
    for (const QWidget* w = window->parentWidget(); w; w = w->parentWidget())
        if (w == modal)
            return true;
    return false;
}

void BringToFront(QWidget* window) {
    window->raise();
    window->activateWindow();
}

} // namespace

ProgramModality::ProgramModality(QObject* parent)
    : QObject(parent) {
    qApp->installEventFilter(this);
}

ProgramModality::~ProgramModality() {
    qApp->removeEventFilter(this);
}

void ProgramModality::Open(QWidget* window) {
    // Qt's own modality would hold back the tray icon too.
    if (auto* const dialog = qobject_cast<QDialog*>(window))
        dialog->setModal(false);
    window->setWindowModality(Qt::NonModal);
    Forget(window);
    open_.emplace_back(window);
    Q_EMIT opened(window);
    window->show();
    BringToFront(window);
}

QWidget* ProgramModality::Active() {
    std::erase_if(open_, [](const QPointer<QWidget>& w) { return !w || !w->isVisible(); });
    return open_.empty() ? nullptr : open_.back().data();
}

bool ProgramModality::Blocks(const QWidget* window) {
    const QWidget* const modal = Active();
    if (!modal || !window || window == modal || IsTrayIconWindow(window))
        return false;
    // Menus, tooltips, and the modal window's own dialogs stay usable.
    const Qt::WindowType type = window->windowType();
    return type != Qt::Popup && type != Qt::ToolTip && !Owns(modal, window);
}

bool ProgramModality::eventFilter(QObject* watched, QEvent* event) {
    if (!watched->isWidgetType() || open_.empty())
        return false;
    auto* const widget = static_cast<QWidget*>(watched);
    const QEvent::Type type = event->type();
    if (type == QEvent::Hide && widget->isWindow()) {
        if (Forget(widget))
            if (QWidget* const next = Active())
                BringToFront(next);
        return false;
    }
    if (type == QEvent::WindowActivate && widget->isWindow() && Blocks(widget)) {
        // A window under a modal one that the window manager brings forward
        // (the message of an alarm that fires while a box is open, a click on
        // it) hands the front back: the modal window is what the user has to
        // answer first.
        QTimer::singleShot(0, this, [this] {
            if (QWidget* const modal = Active())
                BringToFront(modal);
        });
        return false;
    }
    if (type == QEvent::Close && event->spontaneous() && Blocks(widget->window())) {
        // The close box of a window under a modal one does nothing.
        event->ignore();
        return true;
    }
    if (!IsInputEvent(type) || !Blocks(widget->window()))
        return false;
    if (IsPress(type))
        BringToFront(Active());
    event->accept();
    return true;
}

bool ProgramModality::Forget(const QWidget* window) {
    const auto before = open_.size();
    std::erase_if(open_, [window](const QPointer<QWidget>& w) { return w == window; });
    return open_.size() != before;
}

} // namespace vecernice
