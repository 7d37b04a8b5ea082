#pragma once

#include "system/power_backend.h"

#include <QDBusConnection>
#include <QString>

#include <optional>

namespace vecernice {

/// The power service of systemd-logind (org.freedesktop.login1) on the system
/// bus. Requests are non-interactive (never a password prompt) and each D-Bus
/// call blocks for at most a few seconds; no bus or no service means NoAnswer.
class LogindBackend final : public PowerBackend {
public:
    /// On the system bus, connected at the first request: most runs make
    /// none, and connecting would hold up the start of the program.
    LogindBackend() = default;
    explicit LogindBackend(QDBusConnection bus);

    [[nodiscard]] bool ServiceReachable() override;
    PowerAnswer Suspend() override;
    PowerAnswer Hibernate() override;
    PowerAnswer Reboot() override;
    PowerAnswer PowerOff() override;
    PowerAnswer TerminateOwnSession() override;

private:
    PowerAnswer CallManager(const QString& method, const QVariantList& arguments);
    QDBusConnection& Bus();

    std::optional<QDBusConnection> bus_;
};

} // namespace vecernice
