#include "system/logind_backend.h"

#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>

#include <unistd.h>

#include <utility>

namespace vecernice {

namespace {

const QString Service = QStringLiteral("org.freedesktop.login1");
const QString ManagerPath = QStringLiteral("/org/freedesktop/login1");
const QString ManagerInterface = QStringLiteral("org.freedesktop.login1.Manager");
const QString SessionInterface = QStringLiteral("org.freedesktop.login1.Session");
const QString NoSessionError = QStringLiteral("org.freedesktop.login1.NoSessionForPID");

// A blocked bus must never hold the program for long; logind answers at once.
constexpr int QueryTimeoutMs = 2000;
constexpr int RequestTimeoutMs = 5000;

// Never a password prompt: an alarm at night must not wait for anyone.
constexpr bool Interactive = false;

PowerAnswer AnswerOf(const QDBusMessage& reply) {
    if (reply.type() == QDBusMessage::ReplyMessage)
        return PowerAnswer::Accepted;
    if (reply.type() == QDBusMessage::ErrorMessage &&
        reply.errorName() != "org.freedesktop.DBus.Error.NoReply" &&
        reply.errorName() != "org.freedesktop.DBus.Error.Timeout" &&
        reply.errorName() != "org.freedesktop.DBus.Error.Disconnected" &&
        reply.errorName() != "org.freedesktop.DBus.Error.ServiceUnknown")
        return PowerAnswer::Refused;
    return PowerAnswer::NoAnswer;
}

QDBusMessage Call(QDBusConnection& bus, QDBusMessage message, int timeoutMs) {
    if (!bus.isConnected())
        return QDBusMessage::createError(QStringLiteral("org.freedesktop.DBus.Error.Disconnected"),
                                         {});
    return bus.call(message, QDBus::Block, timeoutMs);
}

bool BusHasName(QDBusConnection& bus, const QString& method, const QVariantList& arguments) {
    auto message = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"),
                                                  QStringLiteral("/org/freedesktop/DBus"),
                                                  QStringLiteral("org.freedesktop.DBus"), method);
    message.setArguments(arguments);
    const auto reply = Call(bus, message, QueryTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return false;
    const auto value = reply.arguments().constFirst();
    if (method == QLatin1String("NameHasOwner"))
        return value.toBool();
    return value.toStringList().contains(Service);
}

} // namespace

LogindBackend::LogindBackend(QDBusConnection bus)
    : bus_(std::move(bus)) {}

QDBusConnection& LogindBackend::Bus() {
    if (!bus_)
        bus_ = QDBusConnection::systemBus();
    return *bus_;
}

bool LogindBackend::ServiceReachable() {
    return BusHasName(Bus(), QStringLiteral("NameHasOwner"), {Service}) ||
           BusHasName(Bus(), QStringLiteral("ListActivatableNames"), {});
}

PowerAnswer LogindBackend::CallManager(const QString& method, const QVariantList& arguments) {
    auto message = QDBusMessage::createMethodCall(Service, ManagerPath, ManagerInterface, method);
    message.setArguments(arguments);
    message.setInteractiveAuthorizationAllowed(false);
    return AnswerOf(Call(Bus(), message, RequestTimeoutMs));
}

PowerAnswer LogindBackend::Suspend() {
    return CallManager(QStringLiteral("Suspend"), {Interactive});
}

PowerAnswer LogindBackend::Hibernate() {
    return CallManager(QStringLiteral("Hibernate"), {Interactive});
}

PowerAnswer LogindBackend::Reboot() {
    return CallManager(QStringLiteral("Reboot"), {Interactive});
}

PowerAnswer LogindBackend::PowerOff() {
    return CallManager(QStringLiteral("PowerOff"), {Interactive});
}

PowerAnswer LogindBackend::TerminateOwnSession() {
    auto lookup = QDBusMessage::createMethodCall(Service, ManagerPath, ManagerInterface,
                                                 QStringLiteral("GetSessionByPID"));
    lookup.setArguments({QVariant::fromValue(static_cast<quint32>(::getpid()))});
    const auto found = Call(Bus(), lookup, QueryTimeoutMs);
    if (found.type() == QDBusMessage::ErrorMessage && found.errorName() == NoSessionError)
        return CallManager(QStringLiteral("TerminateUser"),
                           {QVariant::fromValue(static_cast<quint32>(::getuid()))});
    if (found.type() != QDBusMessage::ReplyMessage || found.arguments().isEmpty())
        return AnswerOf(found);

    const auto path = found.arguments().constFirst().value<QDBusObjectPath>().path();
    auto get = QDBusMessage::createMethodCall(
        Service, path, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    get.setArguments({SessionInterface, QStringLiteral("Id")});
    const auto id = Call(Bus(), get, QueryTimeoutMs);
    if (id.type() != QDBusMessage::ReplyMessage || id.arguments().isEmpty())
        return AnswerOf(id);
    const auto sessionId = id.arguments().constFirst().value<QDBusVariant>().variant().toString();
    if (sessionId.isEmpty())
        return PowerAnswer::Refused;
    return CallManager(QStringLiteral("TerminateSession"), {sessionId});
}

} // namespace vecernice
