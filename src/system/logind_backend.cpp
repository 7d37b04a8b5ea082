// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/logind_backend.h"

#include "system/dbus_call.h"
#include "system/logind_sleep_watch.h"

#include <QDBusObjectPath>
#include <QDBusUnixFileDescriptor>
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

// A silent bus must not keep the program from ending for long; logind
// answers at once.
constexpr int QueryTimeoutMs = 2000;
constexpr int RequestTimeoutMs = 5000;
// Asked again interactively, the request waits for a person to read the
// password prompt and answer it.
constexpr int AuthorizedRequestTimeoutMs = 90000;

/// What each error that logind or the bus gives means to the user; an error
/// not listed is told in the service's own words.
struct ErrorMeaning {
    const char* name;
    PowerRefusal reason;
    bool answered; ///< logind answered; otherwise the request went unanswered
};
constexpr ErrorMeaning ErrorMeanings[] = {
    {"org.freedesktop.DBus.Error.AccessDenied", PowerRefusal::NotPermitted, true},
    {"org.freedesktop.DBus.Error.AuthFailed", PowerRefusal::NotPermitted, true},
    {"org.freedesktop.DBus.Error.InteractiveAuthorizationRequired", PowerRefusal::NoPassword, true},
    {"org.freedesktop.login1.BlockedByInhibitorLock", PowerRefusal::Blocked, true},
    {"org.freedesktop.login1.OperationInProgress", PowerRefusal::Busy, true},
    {"org.freedesktop.login1.SleepVerbNotSupported", PowerRefusal::Unsupported, true},
    {"org.freedesktop.DBus.Error.NotSupported", PowerRefusal::Unsupported, true},
    {"org.freedesktop.login1.NoSuchSession", PowerRefusal::NoSession, true},
    {"org.freedesktop.login1.NoSessionForPID", PowerRefusal::NoSession, true},
    {"org.freedesktop.login1.NoSuchUser", PowerRefusal::NoSession, true},
    {"org.freedesktop.login1.NoUserForPID", PowerRefusal::NoSession, true},
    {"org.freedesktop.DBus.Error.NoReply", PowerRefusal::NoAnswer, false},
    {"org.freedesktop.DBus.Error.Timeout", PowerRefusal::NoAnswer, false},
    {"org.freedesktop.DBus.Error.TimedOut", PowerRefusal::NoAnswer, false},
    {"org.freedesktop.DBus.Error.ServiceUnknown", PowerRefusal::NoService, false},
    {"org.freedesktop.DBus.Error.NameHasNoOwner", PowerRefusal::NoService, false},
    {"org.freedesktop.DBus.Error.Disconnected", PowerRefusal::NoService, false},
};

PowerOutcome OutcomeOf(const QDBusMessage& reply) {
    if (reply.type() == QDBusMessage::ReplyMessage)
        return PowerAnswer::Accepted;
    const QString name = reply.errorName();
    for (const ErrorMeaning& meaning : ErrorMeanings)
        if (name == QLatin1String(meaning.name))
            return {meaning.answered ? PowerAnswer::Refused : PowerAnswer::NoAnswer,
                    meaning.reason};
    const QString own = reply.errorMessage().isEmpty() ? name : reply.errorMessage();
    return {PowerAnswer::Refused, PowerRefusal::Other, own.toStdString()};
}

/// Holds logind's end of an inhibitor: closing the last copy of the
/// descriptor lets go.
class LogindSleepLock final : public SleepLock {
public:
    explicit LogindSleepLock(QDBusUnixFileDescriptor fd)
        : fd_(std::move(fd)) {}

private:
    QDBusUnixFileDescriptor fd_;
};

bool Answered(const QDBusMessage& reply) {
    return reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty();
}

} // namespace

LogindBackend::LogindBackend() = default;

LogindBackend::LogindBackend(QDBusConnection bus)
    : bus_(std::move(bus)) {}

LogindBackend::~LogindBackend() = default;

QDBusConnection& LogindBackend::Bus() {
    if (!bus_)
        bus_ = QDBusConnection::systemBus();
    return *bus_;
}

void LogindBackend::Send(const QDBusMessage& message, int timeoutMs, ReplyHandler handle) {
    SendCall(Bus(), message, timeoutMs, calls_, std::move(handle));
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
                                PowerReply done, bool interactiveArgument) {
    // First without a prompt; where polkit would ask a present user for a
    // password, again with one.
    const auto send = [this, method, arguments, interactiveArgument](bool interactive,
                                                                     PowerReply answered) {
        auto message =
            QDBusMessage::createMethodCall(Service, ManagerPath, ManagerInterface, method);
        QVariantList all = arguments;
        if (interactiveArgument)
            all << interactive;
        message.setArguments(all);
        message.setInteractiveAuthorizationAllowed(interactive);
        Send(message, interactive ? AuthorizedRequestTimeoutMs : RequestTimeoutMs,
             [answered = std::move(answered)](const QDBusMessage& reply) {
                 answered(OutcomeOf(reply));
             });
    };
    send(false, [send, done = std::move(done)](const PowerOutcome& outcome) mutable {
        if (outcome.Reason == PowerRefusal::NoPassword)
            send(true, std::move(done));
        else
            done(outcome);
    });
}

void LogindBackend::Suspend(PowerReply done) {
    CallManager(QStringLiteral("Suspend"), {}, std::move(done), true);
}

void LogindBackend::Hibernate(PowerReply done) {
    CallManager(QStringLiteral("Hibernate"), {}, std::move(done), true);
}

void LogindBackend::Reboot(PowerReply done) {
    CallManager(QStringLiteral("Reboot"), {}, std::move(done), true);
}

void LogindBackend::PowerOff(PowerReply done) {
    CallManager(QStringLiteral("PowerOff"), {}, std::move(done), true);
}

void LogindBackend::Inhibit(const QString& what, const std::string& who, const std::string& why,
                            const QString& mode, LockReply done) {
    auto message = QDBusMessage::createMethodCall(Service, ManagerPath, ManagerInterface,
                                                  QStringLiteral("Inhibit"));
    message.setArguments({what, QString::fromStdString(who), QString::fromStdString(why), mode});
    Send(message, RequestTimeoutMs, [done = std::move(done)](const QDBusMessage& reply) {
        if (!Answered(reply)) {
            done(nullptr);
            return;
        }
        auto fd = reply.arguments().constFirst().value<QDBusUnixFileDescriptor>();
        done(fd.isValid() ? std::make_unique<LogindSleepLock>(std::move(fd)) : nullptr);
    });
}

void LogindBackend::InhibitIdle(const std::string& who, const std::string& why, LockReply done) {
    Inhibit(QStringLiteral("idle"), who, why, QStringLiteral("block"), std::move(done));
}

void LogindBackend::DelaySleep(const std::string& who, const std::string& why, LockReply done) {
    Inhibit(QStringLiteral("sleep"), who, why, QStringLiteral("delay"), std::move(done));
}

void LogindBackend::WatchSleep(std::function<void(bool goingToSleep)> changed) {
    QDBusConnection& bus = Bus();
    if (bus.isConnected())
        sleepWatches_.push_back(std::make_unique<LogindSleepWatch>(bus, std::move(changed)));
}

void LogindBackend::TerminateOwnSession(PowerReply done) {
    auto lookup = QDBusMessage::createMethodCall(Service, ManagerPath, ManagerInterface,
                                                 QStringLiteral("GetSessionByPID"));
    lookup.setArguments({QVariant::fromValue(static_cast<quint32>(::getpid()))});
    Send(lookup, QueryTimeoutMs, [this, done = std::move(done)](const QDBusMessage& found) mutable {
        if (found.type() == QDBusMessage::ErrorMessage && found.errorName() == NoSessionError)
            CallManager(QStringLiteral("TerminateUser"),
                        {QVariant::fromValue(static_cast<quint32>(::getuid()))}, std::move(done),
                        false);
        else if (!Answered(found))
            done(OutcomeOf(found));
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
            done(OutcomeOf(id));
            return;
        }
        const auto sessionId =
            id.arguments().constFirst().value<QDBusVariant>().variant().toString();
        if (sessionId.isEmpty())
            done(PowerOutcome(PowerAnswer::Refused, PowerRefusal::NoSession));
        else
            CallManager(QStringLiteral("TerminateSession"), {sessionId}, std::move(done), false);
    });
}

} // namespace vecernice
