// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>

#include <functional>

namespace vecernice {

/// Sends `message` on `bus` without blocking; `handle` gets the reply or the
/// error later, through the event loop, also when `bus` is not connected
/// (org.freedesktop.DBus.Error.Disconnected). `calls` owns the call in
/// flight: its answer is dropped with it.
void SendCall(QDBusConnection& bus, const QDBusMessage& message, int timeoutMs, QObject& calls,
              std::function<void(const QDBusMessage&)> handle);

} // namespace vecernice
