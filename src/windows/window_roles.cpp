// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/window_roles.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QLatin1StringView>
#include <QWidget>

namespace vecernice {

namespace {

/// The first class of Qt's own in the widget's class chain.
const char* QtClassOf(const QObject* object) {
    const QMetaObject* meta = object->metaObject();
    while (meta && !QLatin1StringView(meta->className()).startsWith(QLatin1StringView("Q")))
        meta = meta->superClass();
    return meta ? meta->className() : "";
}

} // namespace

QAccessibleInterface* WindowRoleFactory(const QString& className, QObject* object) {
    // Asked once for each class of the chain: answer for the object's own
    // class, before Qt falls back to the filler of a plain widget.
    if (!object || !object->isWidgetType() ||
        className != QLatin1StringView(object->metaObject()->className()))
        return nullptr;
    auto* const widget = static_cast<QWidget*>(object);
    const Qt::WindowType type = widget->windowType();
    // Qt's own window classes (the tray icon's among them) keep their interfaces.
    if (!widget->isWindow() || (type != Qt::Window && type != Qt::Dialog) ||
        QLatin1StringView(QtClassOf(widget)) != QLatin1StringView("QWidget"))
        return nullptr;
    return new QAccessibleWidget(widget,
                                 type == Qt::Dialog ? QAccessible::Dialog : QAccessible::Window);
}

} // namespace vecernice

namespace {

void InstallWindowRoles() {
    QAccessible::installFactory(&vecernice::WindowRoleFactory);
}

} // namespace

// Before any window exists: an interface, once made for a window, is kept.
Q_COREAPP_STARTUP_FUNCTION(InstallWindowRoles)
