// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "system/power_backend.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace vecernice {

class LogindSleepWatch;

/// The power service of systemd-logind (org.freedesktop.login1) on the system
/// bus. A request is made without a password prompt first, and asked again
/// with one only where polkit wants a present user's password; every D-Bus
/// call is asynchronous with a time limit (seconds; for the prompt, long
/// enough to type a password), and no bus or no service means NoAnswer. The
/// answers arrive through the caller's event loop.
class LogindBackend final : public PowerBackend {
public:
    /// On the system bus, connected at the first request: most runs make
    /// none, and connecting would hold up the start of the program.
    LogindBackend();
    explicit LogindBackend(QDBusConnection bus);
    ~LogindBackend() override;

    void ServiceReachable(std::function<void(bool)> done) override;
    void Suspend(PowerReply done) override;
    void Hibernate(PowerReply done) override;
    void Reboot(PowerReply done) override;
    void PowerOff(PowerReply done) override;
    void TerminateOwnSession(PowerReply done) override;
    /// Inhibit("idle", who, why, "block"); the lock holds logind's descriptor.
    void InhibitIdle(const std::string& who, const std::string& why, LockReply done) override;
    /// Inhibit("sleep", who, why, "delay"): logind waits for it at most its
    /// InhibitDelayMaxSec, and refuses no request for it.
    void DelaySleep(const std::string& who, const std::string& why, LockReply done) override;
    /// Follows PrepareForSleep; nothing without a system bus.
    void WatchSleep(std::function<void(bool goingToSleep)> changed) override;

private:
    using ReplyHandler = std::function<void(const QDBusMessage&)>;

    /// Sends a call; `handle` gets its reply or error later, also when there
    /// is no bus.
    void Send(const QDBusMessage& message, int timeoutMs, ReplyHandler handle);
    void BusHasName(const QString& method, const QVariantList& arguments,
                    std::function<void(bool)> done);
    /// `interactiveArgument`: the method takes logind's "interactive" flag last.
    void CallManager(const QString& method, const QVariantList& arguments, PowerReply done,
                     bool interactiveArgument);
    void TerminateSessionAt(const QString& path, PowerReply done);
    void Inhibit(const QString& what, const std::string& who, const std::string& why,
                 const QString& mode, LockReply done);
    QDBusConnection& Bus();

    std::optional<QDBusConnection> bus_;
    std::vector<std::unique_ptr<LogindSleepWatch>> sleepWatches_;
    // Owns the calls in flight: their answers are dropped with the backend.
    QObject calls_;
};

} // namespace vecernice
