#pragma once

#include "system/power_backend.h"

#include <QDBusConnection>
#include <QString>

namespace vecernice {

/// The power service of systemd-logind (org.freedesktop.login1) on the system
/// bus. Requests are non-interactive (never a password prompt) and each D-Bus
/// call blocks for at most a few seconds; no bus or no service means NoAnswer.
class LogindBackend final : public PowerBackend {
public:
    explicit LogindBackend(QDBusConnection bus = QDBusConnection::systemBus());

    [[nodiscard]] bool ServiceReachable() override;
    PowerAnswer Suspend() override;
    PowerAnswer Hibernate() override;
    PowerAnswer Reboot() override;
    PowerAnswer PowerOff() override;
    PowerAnswer TerminateOwnSession() override;

private:
    PowerAnswer CallManager(const QString& method, const QVariantList& arguments);

    QDBusConnection bus_;
};

} // namespace vecernice
