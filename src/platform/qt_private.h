// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLatin1StringView>
#include <QVersionNumber>
#include <QtGlobal>

class QObject;

namespace vecernice {

/// The running Qt is older than major.minor. Qt's libraries may be newer than
/// the ones the program was built with, so faults of Qt's are told by the
/// running version.
[[nodiscard]] inline bool RunningQtBefore(int major, int minor) {
    static const QVersionNumber running = QVersionNumber::fromString(QLatin1StringView(qVersion()));
    return running < QVersionNumber(major, minor);
}

/// True for the window of an XEmbed tray icon: Qt's own, a private class of
/// Qt's X11 tray (QSystemTrayIconSys in Qt 6.4; any other Qt makes this false,
/// and that window is then treated as any other), or the program's own
/// stand-in for it (XEmbedTrayIcon).
[[nodiscard]] bool IsTrayIconWindow(const QObject* object);

/// True when the nearest of Qt's classes among `object`'s classes is QWidget
/// itself: a plain widget of the program's, not a dialog, a menu or a window
/// of one of Qt's own classes.
[[nodiscard]] bool IsPlainQWidget(const QObject* object);

} // namespace vecernice
