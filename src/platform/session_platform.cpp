// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/session_platform.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QString>
#include <QtGlobal>

namespace vecernice {

// Through XWayland the windows keep their positions on stacking compositors,
// popups open where they belong and minimised windows come back from the
// task list. Native Wayland remains the fallback where there is no XWayland.
bool PreferXWayland() {
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return false;
    qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("xcb;wayland"));
    return true;
}

bool OnWaylandSession() {
    return !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
           QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

void UseActivationToken(const QString& token) {
    // Qt 6.4's xdg-shell reads the token only from the environment, at the
    // next activation request.
    if (!token.isEmpty() && QGuiApplication::platformName() == QLatin1String("wayland"))
        qputenv("XDG_ACTIVATION_TOKEN", token.toUtf8());
}

} // namespace vecernice
