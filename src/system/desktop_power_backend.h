// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "system/desktop_power.h"

#include <QDBusConnection>
#include <QObject>

#include <optional>

class QDBusMessage;

namespace vecernice {

/// The desktop's power managers on the session bus, over Qt D-Bus. Every
/// call is asynchronous with a time limit; no bus or no answer means none
/// found and no lock. A manager lets go of a lock whose holder has left the
/// bus, so that a program that ends without a word holds nothing.
class DesktopPowerBackend final : public DesktopPower {
public:
    /// On the session bus, reached at the first request.
    DesktopPowerBackend();
    explicit DesktopPowerBackend(QDBusConnection bus);
    ~DesktopPowerBackend() override;

    void FindManagers(std::function<void(Managers)> done) override;
    /// org.gnome.SessionManager.Inhibit(appId, 0, why, 4): suspend only.
    void InhibitGnomeSuspend(const std::string& appId, const std::string& why,
                             LockReply done) override;
    /// org.freedesktop.PowerManagement.Inhibit(who, why) on its Inhibit object.
    void InhibitPowerManagement(const std::string& who, const std::string& why,
                                LockReply done) override;

private:
    /// Sends the call; `handle` gets its reply, or an error when there is no bus.
    void Send(const QDBusMessage& message, std::function<void(const QDBusMessage&)> handle);
    /// Sends `inhibit`; the lock its cookie stands for is let go with `release`.
    void TakeCookie(const QDBusMessage& inhibit, const QDBusMessage& release, LockReply done);
    QDBusConnection& Bus();

    std::optional<QDBusConnection> bus_;
    // Owns the calls in flight: their answers are dropped with the backend.
    QObject calls_;
};

} // namespace vecernice
