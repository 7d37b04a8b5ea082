// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/desktop_power_backend.h"

#include "system/dbus_call.h"

#include <QDBusMessage>

#include <utility>

namespace vecernice {

namespace {

const QString GnomeService = QStringLiteral("org.gnome.SessionManager");
const QString GnomePath = QStringLiteral("/org/gnome/SessionManager");
// GSM_INHIBITOR_FLAG_SUSPEND: the session neither suspends nor lets its
// power plug-in do so while idle; the screen still blanks and locks.
constexpr quint32 GnomeSuspendFlag = 4;

const QString PowerManagementService = QStringLiteral("org.freedesktop.PowerManagement");
const QString PowerManagementPath = QStringLiteral("/org/freedesktop/PowerManagement/Inhibit");
const QString PowerManagementInterface = QStringLiteral("org.freedesktop.PowerManagement.Inhibit");

// The managers answer at once; a silent bus must not hold a lock's request long.
constexpr int TimeoutMs = 5000;

/// A manager's inhibition, held by its cookie: destroying it sends the
/// release and waits for nothing.
class CookieLock final : public SleepLock {
public:
    CookieLock(QDBusConnection bus, QDBusMessage release)
        : bus_(std::move(bus))
        , release_(std::move(release)) {}
    ~CookieLock() override { (void)bus_.send(release_); }

    CookieLock(const CookieLock&) = delete;
    CookieLock& operator=(const CookieLock&) = delete;

private:
    QDBusConnection bus_;
    QDBusMessage release_;
};

} // namespace

DesktopPowerBackend::DesktopPowerBackend() = default;

DesktopPowerBackend::DesktopPowerBackend(QDBusConnection bus)
    : bus_(std::move(bus)) {}

DesktopPowerBackend::~DesktopPowerBackend() = default;

QDBusConnection& DesktopPowerBackend::Bus() {
    if (!bus_)
        bus_ = QDBusConnection::sessionBus();
    return *bus_;
}

void DesktopPowerBackend::Send(const QDBusMessage& message,
                               std::function<void(const QDBusMessage&)> handle) {
    SendCall(Bus(), message, TimeoutMs, calls_, std::move(handle));
}

void DesktopPowerBackend::FindManagers(std::function<void(Managers)> done) {
    const auto list = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("ListNames"));
    Send(list, [done = std::move(done)](const QDBusMessage& reply) {
        Managers found;
        if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty()) {
            const QStringList names = reply.arguments().constFirst().toStringList();
            found.gnomeSession = names.contains(GnomeService);
            found.powerManagement = names.contains(PowerManagementService);
        }
        done(found);
    });
}

void DesktopPowerBackend::TakeCookie(const QDBusMessage& inhibit, const QDBusMessage& release,
                                     LockReply done) {
    Send(inhibit, [this, release, done = std::move(done)](const QDBusMessage& reply) {
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
            done(nullptr);
            return;
        }
        QDBusMessage withCookie = release;
        withCookie.setArguments({QVariant::fromValue(reply.arguments().constFirst().toUInt())});
        done(std::make_unique<CookieLock>(Bus(), std::move(withCookie)));
    });
}

void DesktopPowerBackend::InhibitGnomeSuspend(const std::string& appId, const std::string& why,
                                              LockReply done) {
    auto inhibit = QDBusMessage::createMethodCall(GnomeService, GnomePath, GnomeService,
                                                  QStringLiteral("Inhibit"));
    // No window to name: the program may be in the tray.
    inhibit.setArguments({QString::fromStdString(appId), QVariant::fromValue(quint32(0)),
                          QString::fromStdString(why), QVariant::fromValue(GnomeSuspendFlag)});
    TakeCookie(inhibit,
               QDBusMessage::createMethodCall(GnomeService, GnomePath, GnomeService,
                                              QStringLiteral("Uninhibit")),
               std::move(done));
}

void DesktopPowerBackend::InhibitPowerManagement(const std::string& who, const std::string& why,
                                                 LockReply done) {
    auto inhibit =
        QDBusMessage::createMethodCall(PowerManagementService, PowerManagementPath,
                                       PowerManagementInterface, QStringLiteral("Inhibit"));
    inhibit.setArguments({QString::fromStdString(who), QString::fromStdString(why)});
    TakeCookie(inhibit,
               QDBusMessage::createMethodCall(PowerManagementService, PowerManagementPath,
                                              PowerManagementInterface,
                                              QStringLiteral("UnInhibit")),
               std::move(done));
}

} // namespace vecernice
