// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/accessibility/screen_reader_notice.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

namespace vecernice {

namespace {

/// The notice as a reader meets it: a notification named by its text, which
/// may have the focus.
class NoticeAccessible final : public QAccessibleWidget {
public:
    explicit NoticeAccessible(QWidget* notice)
        : QAccessibleWidget(notice, QAccessible::Notification) {}

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.focusable = true;
        return state;
    }
};

} // namespace

ScreenReaderNotice::ScreenReaderNotice(QObject* parent)
    : QObject(parent) {}

ScreenReaderNotice::~ScreenReaderNotice() {
    QObject::disconnect(waiting_);
}

void ScreenReaderNotice::SayWhenLeft(const QWidget& window, const QString& text) {
    QObject::disconnect(waiting_);
    if (!QAccessible::isActive())
        return;
    const QWindow* const handle = window.windowHandle();
    if (!handle || QGuiApplication::focusWindow() != handle) {
        Say(text);
        return;
    }
    waiting_ = connect(qGuiApp, &QGuiApplication::focusWindowChanged, this,
                       [this, handle, text](QWindow* focused) {
                           if (focused == handle)
                               return;
                           QObject::disconnect(waiting_);
                           // Another window of the program's took the focus
                           // (a warning due at once): it is what a reader reads.
                           if (!focused)
                               Say(text);
                       });
}

void ScreenReaderNotice::Say(const QString& text) {
    if (!notice_) {
        notice_ = std::make_unique<QWidget>(nullptr, Qt::Tool | Qt::FramelessWindowHint);
        notice_->setAttribute(Qt::WA_QuitOnClose, false);
        // An interface Qt made as the widget told its birth gives way to the
        // notification's.
        if (QAccessibleInterface* made = QAccessible::queryAccessibleInterface(notice_.get()))
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
        QAccessible::registerAccessibleInterface(new NoticeAccessible(notice_.get()));
        // Among the program's windows once it has a window of its own, shown
        // or not; a reader takes an object that is no window's child and no
        // window for one that is gone.
        notice_->winId();
    }
    notice_->setAccessibleName(text);
    // Told as the focus: a reader reads it, keeps it as where it is until
    // something else takes the focus, and keeps the news of a focus even when
    // a flood of other news (a window going with its controls) makes it drop
    // the rest.
    QAccessibleEvent focus(notice_.get(), QAccessible::Focus);
    QAccessible::updateAccessibility(&focus);
}

} // namespace vecernice
