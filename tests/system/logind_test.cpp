// SPDX-License-Identifier: GPL-3.0-or-later
#include "one_process_per_case.h"
#include "private_bus.h"
#include "system/desktop_power_backend.h"
#include "system/logind_backend.h"
#include "system/power_actions.h"
#include "system/sleep_guard.h"

#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <unistd.h>

#include <functional>
#include <optional>
#include <utility>

using namespace vecernice;

Q_DECLARE_METATYPE(void (PowerActions::*)())
Q_DECLARE_METATYPE(vecernice::PowerRefusal)

namespace {

using Operation = void (PowerActions::*)();

const QString Close = QStringLiteral("(main window closed)");

QString Call(const char* member, const char* signature, const QString& arguments) {
    return QString::fromLatin1(member) + QLatin1Char('\t') + QLatin1String(signature) +
           QLatin1Char('\t') + arguments;
}

const QString OwnPid = QString::number(::getpid());

// Longer than the longest chain of the backend's own time limits (log-off:
// two queries and a request, 9 s): only a call that is never answered at all
// waits this long.
constexpr int NeverAnsweredMs = 30000;

// All five operations in their menu order.
const Operation All[] = {&PowerActions::LogOffUser, &PowerActions::EnterStandby,
                         &PowerActions::RestartComputer, &PowerActions::PowerOffComputer,
                         &PowerActions::HibernateComputer};

/// The power actions over logind, each operation run until it reports its end.
/// A failure report is seen at once; `reported` gets why, and the service's words.
class Actions final {
public:
    explicit Actions(std::function<void()> closeMainWindow,
                     std::function<void(const PowerOutcome&)> reported = {})
        : actions_(
              backend_, sleepLock,
              [close = std::move(closeMainWindow)](const std::function<void()>& closed) {
                  close();
                  closed();
              },
              [reported = std::move(reported)](const EventKindRow&, const PowerOutcome& outcome,
                                               const std::function<void()>& seen) {
                  if (reported)
                      reported(outcome);
                  seen();
              },
              [this](bool) {
                  ++finished_;
                  if (onFinished)
                      onFinished();
              }) {}

    /// Called when an operation reports its end.
    std::function<void()> onFinished;

    /// The privilege step's answer; nothing when none came.
    std::optional<bool> ServiceFound() {
        std::optional<bool> found;
        actions_.EnableShutdownPrivilege([&](bool answer) { found = answer; });
        (void)QTest::qWaitFor([&] { return found.has_value(); }, NeverAnsweredMs);
        return found;
    }

    /// Starts the operation and waits for its end; false when it never came or
    /// came more than once.
    bool Run(Operation operation) {
        const int before = finished_;
        (actions_.*operation)();
        return QTest::qWaitFor([&] { return finished_ > before; }, NeverAnsweredMs) &&
               finished_ == before + 1;
    }

    /// Calls `changed` at each sleep and waking that logind announces.
    void WatchSleep(std::function<void(bool)> changed) { backend_.WatchSleep(std::move(changed)); }

    /// The answer to one request made straight to the backend.
    std::optional<PowerAnswer> Answer(void (PowerBackend::*request)(PowerReply)) {
        std::optional<PowerAnswer> answer;
        (backend_.*request)([&](const PowerOutcome& a) { answer = a.Answer; });
        (void)QTest::qWaitFor([&] { return answer.has_value(); }, NeverAnsweredMs);
        return answer;
    }

private:
    LogindBackend backend_;
    // On the session bus of the test, if any: no desktop manager runs there.
    DesktopPowerBackend desktop_;

public:
    SleepGuard sleepLock{backend_, desktop_, {"Vecernice", "cz.vecernice.Vecernice"}};

private:
    int finished_ = 0;
    PowerActions actions_;
};

} // namespace

class LogindTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void operations_data();
    void operations();
    void failuresAreReportedWithTheServicesError_data();
    void failuresAreReportedWithTheServicesError();
    void locksAreTakenAndLetGo();
    void locksAreLetGoBeforeTheProgramsOwnStandby();
    void sleepAndWakingAreFollowed();
    void aSleepWaitsOnlyUntilTheDelayLockIsLetGo();
    void noBusMeansNoRequest();
    void busWithoutServiceMeansNoRequest();
    void activatableServiceIsStartedByTheRequest();
};

void LogindTest::operations_data() {
    QTest::addColumn<QStringList>("stubOptions");
    QTest::addColumn<Operation>("operation");
    QTest::addColumn<QStringList>("expected");

    const auto no = QStringLiteral("false");
    const QStringList none;
    // logind announces a sleep it was asked for, and the waking after it.
    const QStringList slept{Call("PrepareForSleep", "b", "true"), Call("Slept", "", ""),
                            Call("PrepareForSleep", "b", "false")};
    QTest::newRow("log off") << none << &PowerActions::LogOffUser
                             << QStringList{Close, Call("GetSessionByPID", "u", OwnPid),
                                            Call("Get", "ss", "org.freedesktop.login1.Session\tId"),
                                            Call("TerminateSession", "s", "c7")};
    // Without the session's path or id there is nothing to end.
    QTest::newRow("log off, session lookup unanswered")
        << QStringList{"--silent", "GetSessionByPID"} << &PowerActions::LogOffUser
        << QStringList{Close, Call("GetSessionByPID", "u", OwnPid)};
    QTest::newRow("log off, session id unanswered")
        << QStringList{"--silent", "Get"} << &PowerActions::LogOffUser
        << QStringList{Close, Call("GetSessionByPID", "u", OwnPid),
                       Call("Get", "ss", "org.freedesktop.login1.Session\tId")};
    QTest::newRow("log off outside a session")
        << QStringList{"--no-session"} << &PowerActions::LogOffUser
        << QStringList{Close, Call("GetSessionByPID", "u", OwnPid),
                       Call("TerminateUser", "u", QString::number(::getuid()))};
    QTest::newRow("standby") << none << &PowerActions::EnterStandby
                             << QStringList{Call("Suspend", "b", no)} + slept;
    QTest::newRow("standby refused")
        << QStringList{"--refuse", "Suspend"} << &PowerActions::EnterStandby
        << QStringList{Call("Suspend", "b", no)};
    QTest::newRow("restart") << none << &PowerActions::RestartComputer
                             << QStringList{Close, Call("Reboot", "b", no)};
    QTest::newRow("power off") << none << &PowerActions::PowerOffComputer
                               << QStringList{Close, Call("PowerOff", "b", no)};
    QTest::newRow("power off unanswered")
        << QStringList{"--silent", "PowerOff"} << &PowerActions::PowerOffComputer
        << QStringList{Close, Call("PowerOff", "b", no)};
    QTest::newRow("hibernate") << none << &PowerActions::HibernateComputer
                               << QStringList{Close, Call("Hibernate", "b", no)} + slept;
    QTest::newRow("hibernate refused")
        << QStringList{"--refuse", "Hibernate"} << &PowerActions::HibernateComputer
        << QStringList{Close, Call("Hibernate", "b", no), Call("PowerOff", "b", no)};
    // Power-off in every case: an unanswered hibernation powers off too.
    QTest::newRow("hibernate unanswered")
        << QStringList{"--silent", "Hibernate"} << &PowerActions::HibernateComputer
        << QStringList{Close, Call("Hibernate", "b", no), Call("PowerOff", "b", no)};
    // Where polkit wants a password, asked again so that a present user can give it.
    const auto yes = QStringLiteral("true");
    QTest::newRow("power off with a password")
        << QStringList{"--ask-password", "PowerOff"} << &PowerActions::PowerOffComputer
        << QStringList{Close, Call("PowerOff", "b", no), Call("PowerOff", "b", yes)};
    QTest::newRow("standby with a password")
        << QStringList{"--ask-password", "Suspend"} << &PowerActions::EnterStandby
        << QStringList{Call("Suspend", "b", no), Call("Suspend", "b", yes)} + slept;
}

void LogindTest::operations() {
    QFETCH(QStringList, stubOptions);
    QFETCH(Operation, operation);
    QFETCH(QStringList, expected);

    const PrivateBus bus(PrivateBus::Login::Running, stubOptions);
    QVERIFY2(bus.Error().isEmpty(), qPrintable(bus.Error()));
    Actions actions([&] { bus.Mark(Close); });
    QCOMPARE(actions.ServiceFound(), std::optional(true));
    int ticks = 0;
    int ticksWhenFinished = -1;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    timer.start(50);
    actions.onFinished = [&] { ticksWhenFinished = ticks; };

    QVERIFY(actions.Run(operation));

    // A sleep is announced and ends after the answer.
    (void)QTest::qWaitFor([&] { return bus.Calls() == expected; });
    QCOMPARE(bus.Calls(), expected);
    // A silent logind is waited for until the call's time limit, seconds of
    // 50 ms ticks; a blocking call would let none through.
    if (stubOptions.contains(QStringLiteral("--silent")))
        QVERIFY2(ticksWhenFinished >= 10, qPrintable(QString::number(ticksWhenFinished)));
}

void LogindTest::failuresAreReportedWithTheServicesError_data() {
    QTest::addColumn<QStringList>("stubOptions");
    QTest::addColumn<Operation>("operation");
    QTest::addColumn<PowerRefusal>("reason");
    QTest::addColumn<QString>("text");

    const QString none;
    QTest::newRow("another session")
        << QStringList{"--refuse-with", "PowerOff=org.freedesktop.DBus.Error.AccessDenied"}
        << &PowerActions::PowerOffComputer << PowerRefusal::NotPermitted << none;
    QTest::newRow("password not given")
        << QStringList{"--refuse-with",
                       "Reboot=org.freedesktop.DBus.Error.InteractiveAuthorizationRequired"}
        << &PowerActions::RestartComputer << PowerRefusal::NoPassword << none;
    QTest::newRow("standby blocked")
        << QStringList{"--refuse-with", "Suspend=org.freedesktop.login1.BlockedByInhibitorLock"}
        << &PowerActions::EnterStandby << PowerRefusal::Blocked << none;
    QTest::newRow("unanswered") << QStringList{"--silent", "PowerOff"}
                                << &PowerActions::PowerOffComputer << PowerRefusal::NoAnswer
                                << none;
    QTest::newRow("hibernation and power-off refused")
        << QStringList{"--refuse", "Hibernate", "--refuse-with",
                       "PowerOff=org.freedesktop.login1.OperationInProgress"}
        << &PowerActions::HibernateComputer << PowerRefusal::Busy << none;
    // An error with no sentence of the program's own: logind's words.
    QTest::newRow("an error of its own")
        << QStringList{"--refuse-with", "Reboot=org.freedesktop.login1.Something"}
        << &PowerActions::RestartComputer << PowerRefusal::Other
        << QStringLiteral("Refused by the stub");
}

void LogindTest::failuresAreReportedWithTheServicesError() {
    QFETCH(QStringList, stubOptions);
    QFETCH(Operation, operation);
    QFETCH(PowerRefusal, reason);
    QFETCH(QString, text);

    const PrivateBus bus(PrivateBus::Login::Running, stubOptions);
    QVERIFY2(bus.Error().isEmpty(), qPrintable(bus.Error()));
    QList<PowerOutcome> reported;
    Actions actions([] {}, [&](const PowerOutcome& outcome) { reported << outcome; });
    QVERIFY(actions.Run(operation));
    QCOMPARE(reported.size(), 1);
    QCOMPARE(reported[0].Reason, reason);
    QCOMPARE(QString::fromStdString(reported[0].Text), text);
}

namespace {

const QString InhibitCall = Call("Inhibit", "ssss", "%1\tVecernice\t%2\t%3");
const QString ReleasedCall = Call("Released", "", "%1\t%2\t%3");

/// The locks that a desktop without a power manager gets for `why`: logind's
/// idle lock and its delay lock on sleep.
QStringList Locks(const QString& call, const QString& why) {
    return {call.arg(QStringLiteral("idle"), why, QStringLiteral("block")),
            call.arg(QStringLiteral("sleep"), why, QStringLiteral("delay"))};
}

/// Whether `calls` hold `expected` in order, each group in any order: the
/// two locks travel on the bus side by side.
bool InGroups(const QStringList& calls, const QList<QStringList>& expected) {
    qsizetype at = 0;
    for (const QStringList& group : expected) {
        QStringList got = calls.mid(at, group.size());
        QStringList want = group;
        got.sort();
        want.sort();
        if (got != want)
            return false;
        at += group.size();
    }
    return at == calls.size();
}

bool NoSleepBlocked(const QStringList& calls) {
    return !calls.contains(
        InhibitCall.arg(QStringLiteral("sleep"), QStringLiteral("armed"), QStringLiteral("block")));
}

} // namespace

void LogindTest::locksAreTakenAndLetGo() {
    const PrivateBus bus(PrivateBus::Login::Running);
    QVERIFY2(bus.Error().isEmpty(), qPrintable(bus.Error()));
    const PrivateSessionBus session({});
    QVERIFY2(session.Error().isEmpty(), qPrintable(session.Error()));
    Actions actions([] {});
    const QString first = QStringLiteral("Naplánováno vypnutí počítače na 17.12.2026 23:00:00");
    const QString second =
        QStringLiteral("Naplánováno restartování počítače na 18.12.2026 6:00:00");
    // Each step once logind has seen the one before. Seen is not answered: a
    // lock whose answer comes in after the need changed is let go on arrival,
    // after the next request, so the groups come in any order.
    const auto step = [&](const std::optional<QString>& reason, const QList<QStringList>& groups) {
        actions.sleepLock.KeepAwake(reason ? std::optional(reason->toStdString()) : std::nullopt);
        return QTest::qWaitFor([&] { return InGroups(bus.Calls(), groups); });
    };
    QVERIFY2(step(first, {Locks(InhibitCall, first)}), qPrintable(bus.Calls().join('\n')));
    QVERIFY2(step(second, {Locks(InhibitCall, first),
                           Locks(ReleasedCall, first) + Locks(InhibitCall, second)}),
             qPrintable(bus.Calls().join('\n')));
    QVERIFY2(step(std::nullopt, {Locks(InhibitCall, first),
                                 Locks(ReleasedCall, first) + Locks(InhibitCall, second),
                                 Locks(ReleasedCall, second)}),
             qPrintable(bus.Calls().join('\n')));
}

void LogindTest::locksAreLetGoBeforeTheProgramsOwnStandby() {
    const PrivateBus bus(PrivateBus::Login::Running);
    QVERIFY2(bus.Error().isEmpty(), qPrintable(bus.Error()));
    const PrivateSessionBus session({});
    QVERIFY2(session.Error().isEmpty(), qPrintable(session.Error()));
    Actions actions([] {});
    actions.sleepLock.KeepAwake("armed");
    QVERIFY(QTest::qWaitFor([&] { return bus.Calls().size() == 2; }));
    QVERIFY(actions.Run(&PowerActions::EnterStandby));
    const QString armed = QStringLiteral("armed");
    // The sleep waits for no lock of the program's own.
    QVERIFY2(QTest::qWaitFor([&] {
                 return InGroups(bus.Calls(), {Locks(InhibitCall, armed),
                                               Locks(ReleasedCall, armed),
                                               {Call("Suspend", "b", "false")},
                                               {Call("PrepareForSleep", "b", "true")},
                                               {Call("Slept", "", "")},
                                               {Call("PrepareForSleep", "b", "false")}});
             }),
             qPrintable(bus.Calls().join('\n')));
    QVERIFY(NoSleepBlocked(bus.Calls()));
}

void LogindTest::sleepAndWakingAreFollowed() {
    const PrivateBus bus(PrivateBus::Login::Running);
    QVERIFY2(bus.Error().isEmpty(), qPrintable(bus.Error()));
    Actions actions([] {});
    QList<bool> told;
    actions.WatchSleep([&](bool goingToSleep) { told << goingToSleep; });
    // The bus answers in order: once this is answered, the watch is in place.
    QCOMPARE(actions.ServiceFound(), std::optional(true));
    bus.SleepAndWake();
    QVERIFY(QTest::qWaitFor([&] { return told == QList<bool>{true, false}; }));
    bus.SleepAndWake();
    QVERIFY(QTest::qWaitFor([&] { return told == QList<bool>{true, false, true, false}; }));
}

// As the program follows a sleep: the delay lock goes when the sleep is
// announced, so that logind does not wait its limit out, and comes back on
// waking; the idle lock stays.
void LogindTest::aSleepWaitsOnlyUntilTheDelayLockIsLetGo() {
    const PrivateBus bus(PrivateBus::Login::Running);
    QVERIFY2(bus.Error().isEmpty(), qPrintable(bus.Error()));
    const PrivateSessionBus session({});
    QVERIFY2(session.Error().isEmpty(), qPrintable(session.Error()));
    Actions actions([] {});
    actions.WatchSleep([&](bool goingToSleep) {
        if (goingToSleep)
            actions.sleepLock.GoingToSleep();
        else
            actions.sleepLock.Woke();
    });
    const QString armed = QStringLiteral("armed");
    actions.sleepLock.KeepAwake(armed.toStdString());
    QVERIFY(QTest::qWaitFor([&] { return bus.Calls().size() == 2; }));
    bus.SleepAndWake();
    const QString delay = InhibitCall.arg(QStringLiteral("sleep"), armed, QStringLiteral("delay"));
    QVERIFY2(QTest::qWaitFor([&] {
                 return InGroups(bus.Calls(), {Locks(InhibitCall, armed),
                                               {Call("PrepareForSleep", "b", "true")},
                                               {ReleasedCall.arg(QStringLiteral("sleep"), armed,
                                                                 QStringLiteral("delay"))},
                                               {Call("Slept", "", "")},
                                               {Call("PrepareForSleep", "b", "false")},
                                               {delay}});
             }),
             qPrintable(bus.Calls().join('\n')));
    QVERIFY(NoSleepBlocked(bus.Calls()));
}

void LogindTest::noBusMeansNoRequest() {
    const QTemporaryDir dir;
    qputenv("DBUS_SYSTEM_BUS_ADDRESS",
            "unix:path=" + dir.filePath(QStringLiteral("no-bus")).toUtf8());
    int closed = 0;
    Actions actions([&] { ++closed; });
    QCOMPARE(actions.ServiceFound(), std::optional(false));
    for (const Operation operation : All)
        QVERIFY(actions.Run(operation));
    QCOMPARE(closed, 3); // log-off, restart and power-off close; hibernation asks nothing
    QCOMPARE(actions.Answer(&PowerBackend::PowerOff), std::optional(PowerAnswer::NoAnswer));
}

void LogindTest::busWithoutServiceMeansNoRequest() {
    const PrivateBus bus(PrivateBus::Login::Absent);
    QVERIFY2(bus.Error().isEmpty(), qPrintable(bus.Error()));
    int closed = 0;
    Actions actions([&] { ++closed; });
    QCOMPARE(actions.ServiceFound(), std::optional(false));
    for (const Operation operation : All)
        QVERIFY(actions.Run(operation));
    QCOMPARE(closed, 3);
    QCOMPARE(actions.Answer(&PowerBackend::Hibernate), std::optional(PowerAnswer::NoAnswer));
}

void LogindTest::activatableServiceIsStartedByTheRequest() {
    const PrivateBus bus(PrivateBus::Login::Activatable);
    QVERIFY2(bus.Error().isEmpty(), qPrintable(bus.Error()));
    Actions actions([&] { bus.Mark(Close); });
    QCOMPARE(actions.ServiceFound(), std::optional(true));
    QVERIFY(bus.Calls().isEmpty());
    QVERIFY(actions.Run(&PowerActions::HibernateComputer));
    QCOMPARE(bus.Calls().mid(0, 2),
             (QStringList{Close, Call("Hibernate", "b", QStringLiteral("false"))}));
}

int main(int argc, char** argv) {
    return RunEachCaseInItsOwnProcess<LogindTest>(argc, argv);
}

#include "logind_test.moc"
