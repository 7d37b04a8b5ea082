// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/logind_backend.h"

#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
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
const QString DisconnectedError = QStringLiteral("org.freedesktop.DBus.Error.Disconnected");

// A silent bus must not keep the program from ending for long; logind
// answers at once.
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
        reply.errorName() != DisconnectedError &&
        reply.errorName() != "org.freedesktop.DBus.Error.ServiceUnknown")
        return PowerAnswer::Refused;
    return PowerAnswer::NoAnswer;
}

bool Answered(const QDBusMessage& reply) {
    return reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty();
}

} // namespace

LogindBackend::LogindBackend(QDBusConnection bus)
    : bus_(std::move(bus)) {}

QDBusConnection& LogindBackend::Bus() {
    if (!bus_)
        bus_ = QDBusConnection::systemBus();
    return *bus_;
}

void LogindBackend::Send(const QDBusMessage& message, int timeoutMs, ReplyHandler handle) {
    QDBusConnection& bus = Bus();
    if (!bus.isConnected()) {
        QMetaObject::invokeMethod(
            &calls_,
            [handle = std::move(handle)] {
                handle(QDBusMessage::createError(DisconnectedError, QString()));
            },
            Qt::QueuedConnection);
        return;
    }
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(message, timeoutMs), &calls_);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, &calls_,
                     [handle = std::move(handle)](QDBusPendingCallWatcher* call) {
                         call->deleteLater();
                         handle(call->reply());
                     });
}

void LogindBackend::BusHasName(const QString& method, const QVariantList& arguments,
                               std::function<void(bool)> done) {
    auto message = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"),
                                                  QStringLiteral("/org/freedesktop/DBus"),
                                                  QStringLiteral("org.freedesktop.DBus"), method);
    message.setArguments(arguments);
    Send(message, QueryTimeoutMs, [method, done = std::move(done)](const QDBusMessage& reply) {
        if (!Answered(reply)) {
            done(false);
            return;
        }
        const auto value = reply.arguments().constFirst();
        done(method == QLatin1String("NameHasOwner") ? value.toBool()
                                                     : value.toStringList().contains(Service));
    });
}

void LogindBackend::ServiceReachable(std::function<void(bool)> done) {
    BusHasName(QStringLiteral("NameHasOwner"), {Service},
               [this, done = std::move(done)](bool running) mutable {
                   if (running)
                       done(true);
                   else
                       BusHasName(QStringLiteral("ListActivatableNames"), {}, std::move(done));
               });
}

void LogindBackend::CallManager(const QString& method, const QVariantList& arguments,
                                PowerReply done) {
    auto message = QDBusMessage::createMethodCall(Service, ManagerPath, ManagerInterface, method);
    message.setArguments(arguments);
    message.setInteractiveAuthorizationAllowed(false);
    Send(message, RequestTimeoutMs,
         [done = std::move(done)](const QDBusMessage& reply) { done(AnswerOf(reply)); });
}

void LogindBackend::Suspend(PowerReply done) {
    CallManager(QStringLiteral("Suspend"), {Interactive}, std::move(done));
}

void LogindBackend::Hibernate(PowerReply done) {
    CallManager(QStringLiteral("Hibernate"), {Interactive}, std::move(done));
}

void LogindBackend::Reboot(PowerReply done) {
    CallManager(QStringLiteral("Reboot"), {Interactive}, std::move(done));
}

void LogindBackend::PowerOff(PowerReply done) {
    CallManager(QStringLiteral("PowerOff"), {Interactive}, std::move(done));
}

void LogindBackend::TerminateOwnSession(PowerReply done) {
    auto lookup = QDBusMessage::createMethodCall(Service, ManagerPath, ManagerInterface,
                                                 QStringLiteral("GetSessionByPID"));
    lookup.setArguments({QVariant::fromValue(static_cast<quint32>(::getpid()))});
    Send(lookup, QueryTimeoutMs, [this, done = std::move(done)](const QDBusMessage& found) mutable {
        if (found.type() == QDBusMessage::ErrorMessage && found.errorName() == NoSessionError)
            CallManager(QStringLiteral("TerminateUser"),
                        {QVariant::fromValue(static_cast<quint32>(::getuid()))}, std::move(done));
        else if (!Answered(found))
            done(AnswerOf(found));
        else
            TerminateSessionAt(found.arguments().constFirst().value<QDBusObjectPath>().path(),
                               std::move(done));
    });
}

void LogindBackend::TerminateSessionAt(const QString& path, PowerReply done) {
    auto get = QDBusMessage::createMethodCall(
        Service, path, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    get.setArguments({SessionInterface, QStringLiteral("Id")});
    Send(get, QueryTimeoutMs, [this, done = std::move(done)](const QDBusMessage& id) mutable {
        if (!Answered(id)) {
            done(AnswerOf(id));
            return;
        }
        const auto sessionId =
            id.arguments().constFirst().value<QDBusVariant>().variant().toString();
        if (sessionId.isEmpty())
            done(PowerAnswer::Refused);
        else
            CallManager(QStringLiteral("TerminateSession"), {sessionId}, std::move(done));
    });
}

} // namespace vecernice
