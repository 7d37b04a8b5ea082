// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt_private.h"

#include <QLatin1StringView>
#include <QObject>
#include <QVersionNumber>
#include <QtGlobal>

namespace vecernice {

bool RunningQtBefore(int major, int minor) {
    static const QVersionNumber running = QVersionNumber::fromString(QLatin1StringView(qVersion()));
    return running < QVersionNumber(major, minor);
}

bool IsTrayIconWindow(const QObject* object) {
    return object && (object->inherits("QSystemTrayIconSys") ||
                      object->inherits("vecernice::XEmbedTrayIcon"));
}

bool IsPlainQWidget(const QObject* object) {
    // Qt's classes are the ones named Q...; the program's have other names.
    const QMetaObject* meta = object ? object->metaObject() : nullptr;
    while (meta && !QLatin1StringView(meta->className()).startsWith(QLatin1StringView("Q")))
        meta = meta->superClass();
    return meta && QLatin1StringView(meta->className()) == QLatin1StringView("QWidget");
}

} // namespace vecernice
