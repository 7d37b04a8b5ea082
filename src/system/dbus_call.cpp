// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/dbus_call.h"

#include <QDBusPendingCallWatcher>

#include <utility>

namespace vecernice {

void SendCall(QDBusConnection& bus, const QDBusMessage& message, int timeoutMs, QObject& calls,
              std::function<void(const QDBusMessage&)> handle) {
    if (!bus.isConnected()) {
        QMetaObject::invokeMethod(
            &calls,
            [handle = std::move(handle)] {
                handle(QDBusMessage::createError(
                    QStringLiteral("org.freedesktop.DBus.Error.Disconnected"), QString()));
            },
            Qt::QueuedConnection);
        return;
    }
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(message, timeoutMs), &calls);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, &calls,
                     [handle = std::move(handle)](QDBusPendingCallWatcher* call) {
                         call->deleteLater();
                         handle(call->reply());
                     });
}

} // namespace vecernice
