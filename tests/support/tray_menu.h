// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "windows/tray_icon.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QSystemTrayIcon>

namespace vecernice::testing {

/// The tray menu PopupMenu1, a window of its own, as the user meets it.
inline QMenu* PopupMenu1() {
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->objectName() == QLatin1String("PopupMenu1"))
            return qobject_cast<QMenu*>(window);
    return nullptr;
}

/// The tray menu's item by its name ("Obnovit1", "Konec1", ...).
inline QAction* TrayItem(const char* name) {
    QMenu* const menu = PopupMenu1();
    QAction* const item =
        menu ? menu->findChild<QAction*>(QLatin1String(name), Qt::FindDirectChildrenOnly) : nullptr;
    if (!item)
        qFatal("The tray menu has no item %s", name);
    return item;
}

/// Qt's icon `ikona`; null until it has gone into a notification area.
inline QSystemTrayIcon* ikona(const TrayIcon& tray) {
    return tray.findChild<QSystemTrayIcon*>(QStringLiteral("ikona"));
}

/// The hint as the notification area shows it: the icon's tooltip.
inline QString ShownHint(const TrayIcon& tray) {
    const QSystemTrayIcon* const icon = ikona(tray);
    return icon ? icon->toolTip() : QStringLiteral("<no icon>");
}

} // namespace vecernice::testing
