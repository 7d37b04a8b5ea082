// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/window_roles.h"

#include "platform/qt_private.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLatin1StringView>
#include <QWidget>

namespace vecernice {

namespace {

QAccessibleInterface* WindowRoleFactory(const QString& className, QObject* object) {
    // Asked once for each class of the chain: answer for the object's own
    // class, before Qt falls back to the filler of a plain widget.
    if (!object || !object->isWidgetType() ||
        className != QLatin1StringView(object->metaObject()->className()))
        return nullptr;
    auto* const widget = static_cast<QWidget*>(object);
    const Qt::WindowType type = widget->windowType();
    // Qt's own window classes (QDialog, QMessageBox, the tray icon's) keep
    // their interfaces.
    if (!widget->isWindow() || (type != Qt::Window && type != Qt::Dialog) ||
        !IsPlainQWidget(widget))
        return nullptr;
    return new QAccessibleWidget(widget,
                                 type == Qt::Dialog ? QAccessible::Dialog : QAccessible::Window);
}

} // namespace

void InstallWindowRoles() {
    // WORKAROUND: Qt 6.4 gives a top-level window made from a plain QWidget
    // the filler role of a plain widget, which screen readers pass over.
    // Seen with Qt 6.4.2; the gate stops at the versions where it was seen, to
    // be widened once a newer Qt is checked.
    static const bool installed =
        RunningQtBefore(6, 5) && (QAccessible::installFactory(&WindowRoleFactory), true);
    (void)installed;
}

} // namespace vecernice
