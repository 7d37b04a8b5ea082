// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/accessibility/screen_reader_notice.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

namespace vecernice {

namespace {

/// The notice as a reader meets it: a notification named by its text, under
/// the application, with no window of its own.
class NoticeAccessible final : public QAccessibleObject {
public:
    explicit NoticeAccessible(ScreenReaderNotice* notice)
        : QAccessibleObject(notice) {}

    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(QCoreApplication::instance());
    }
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int /*index*/) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface* /*child*/) const override { return -1; }
    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name ? static_cast<ScreenReaderNotice*>(object())->Text()
                                      : QString();
    }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override { return {}; }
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
    text_ = text;
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(this);
    if (!face) {
        face = new NoticeAccessible(this);
        QAccessible::registerAccessibleInterface(face);
    }
    // Shown anew for each text: a reader speaks a notification as it shows.
    QAccessibleEvent hidden(face, QAccessible::ObjectHide);
    QAccessible::updateAccessibility(&hidden);
    QAccessibleEvent shown(face, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

} // namespace vecernice
