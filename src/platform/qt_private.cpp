// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt_private.h"

#include <QLatin1StringView>
#include <QObject>

namespace vecernice {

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
