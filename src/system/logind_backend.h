// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "system/power_backend.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

namespace vecernice {

/// The power service of systemd-logind (org.freedesktop.login1) on the system
/// bus. Requests are non-interactive (never a password prompt); every D-Bus
/// call is asynchronous with a time limit of a few seconds, and no bus or no
/// service means NoAnswer. The answers arrive through the caller's event loop.
class LogindBackend final : public PowerBackend {
public:
    /// On the system bus, connected at the first request: most runs make
    /// none, and connecting would hold up the start of the program.
    LogindBackend() = default;
    explicit LogindBackend(QDBusConnection bus);

    void ServiceReachable(std::function<void(bool)> done) override;
    void Suspend(PowerReply done) override;
    void Hibernate(PowerReply done) override;
    void Reboot(PowerReply done) override;
    void PowerOff(PowerReply done) override;
    void TerminateOwnSession(PowerReply done) override;

private:
    using ReplyHandler = std::function<void(const QDBusMessage&)>;

    /// Sends a call; `handle` gets its reply or error later, also when there
    /// is no bus.
    void Send(const QDBusMessage& message, int timeoutMs, ReplyHandler handle);
    void BusHasName(const QString& method, const QVariantList& arguments,
                    std::function<void(bool)> done);
    void CallManager(const QString& method, const QVariantList& arguments, PowerReply done);
    void TerminateSessionAt(const QString& path, PowerReply done);
    QDBusConnection& Bus();

    std::optional<QDBusConnection> bus_;
    // Owns the calls in flight: their answers are dropped with the backend.
    QObject calls_;
};

} // namespace vecernice
