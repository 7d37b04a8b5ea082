// SPDX-License-Identifier: GPL-3.0-or-later
#include "one_process_per_case.h"
#include "private_bus.h"
#include "system/logind_backend.h"
#include "system/power_actions.h"
#include "system/sleep_inhibitor.h"

#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <unistd.h>

#include <functional>
#include <optional>
#include <utility>

using namespace vecernice;

Q_DECLARE_METATYPE(void (PowerActions::*)())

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
/// A failure report is seen at once; `reported` gets the D-Bus error name.
class Actions final {
public:
    explicit Actions(std::function<void()> closeMainWindow,
                     std::function<void(const QString&)> reported = {})
        : actions_(
              backend_, sleepLock,
              [close = std::move(closeMainWindow)](const std::function<void()>& closed) {
                  close();
                  closed();
              },
              [reported = std::move(reported)](PowerActions::Request, const PowerOutcome& outcome,
                                               const std::function<void()>& seen) {
                  if (reported)
                      reported(QString::fromStdString(outcome.ErrorName));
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

    /// Calls `woke` at each waking that logind announces.
    void WatchWaking(std::function<void()> woke) { backend_.WatchWaking(std::move(woke)); }

    /// The answer to one request made straight to the backend.
    std::optional<PowerAnswer> Answer(void (PowerBackend::*request)(PowerReply)) {
        std::optional<PowerAnswer> answer;
        (backend_.*request)([&](const PowerOutcome& a) { answer = a.Answer; });
        (void)QTest::qWaitFor([&] { return answer.has_value(); }, NeverAnsweredMs);
        return answer;
    }

private:
    LogindBackend backend_;

public:
    SleepInhibitor sleepLock{backend_, "Vecernice"};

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
    void sleepLockIsTakenAndLetGo();
    void sleepLockIsLetGoBeforeTheProgramsOwnStandby();
    void wakingIsFollowed();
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
                             << QStringList{Call("Suspend", "b", no)};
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
                               << QStringList{Close, Call("Hibernate", "b", no)};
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
        << QStringList{Call("Suspend", "b", no), Call("Suspend", "b", yes)};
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

    QCOMPARE(bus.Calls(), expected);
    // A silent logind is waited for until the call's time limit, seconds of
    // 50 ms ticks; a blocking call would let none through.
    if (stubOptions.contains(QStringLiteral("--silent")))
        QVERIFY2(ticksWhenFinished >= 10, qPrintable(QString::number(ticksWhenFinished)));
}

void LogindTest::failuresAreReportedWithTheServicesError_data() {
    QTest::addColumn<QStringList>("stubOptions");
    QTest::addColumn<Operation>("operation");
    QTest::addColumn<QString>("error");

    QTest::newRow("another session")
        << QStringList{"--refuse-with", "PowerOff=org.freedesktop.DBus.Error.AccessDenied"}
        << &PowerActions::PowerOffComputer << "org.freedesktop.DBus.Error.AccessDenied";
    QTest::newRow("password not given")
        << QStringList{"--refuse-with",
                       "Reboot=org.freedesktop.DBus.Error.InteractiveAuthorizationRequired"}
        << &PowerActions::RestartComputer
        << "org.freedesktop.DBus.Error.InteractiveAuthorizationRequired";
    QTest::newRow("standby blocked")
        << QStringList{"--refuse-with", "Suspend=org.freedesktop.login1.BlockedByInhibitorLock"}
        << &PowerActions::EnterStandby << "org.freedesktop.login1.BlockedByInhibitorLock";
    QTest::newRow("unanswered") << QStringList{"--silent", "PowerOff"}
                                << &PowerActions::PowerOffComputer
                                << "org.freedesktop.DBus.Error.NoReply";
    QTest::newRow("hibernation and power-off refused")
        << QStringList{"--refuse", "Hibernate", "--refuse-with",
                       "PowerOff=org.freedesktop.login1.OperationInProgress"}
        << &PowerActions::HibernateComputer << "org.freedesktop.login1.OperationInProgress";
}

void LogindTest::failuresAreReportedWithTheServicesError() {
    QFETCH(QStringList, stubOptions);
    QFETCH(Operation, operation);
    QFETCH(QString, error);

    const PrivateBus bus(PrivateBus::Login::Running, stubOptions);
    QVERIFY2(bus.Error().isEmpty(), qPrintable(bus.Error()));
    QStringList reported;
    Actions actions([] {}, [&](const QString& name) { reported << name; });
    QVERIFY(actions.Run(operation));
    QCOMPARE(reported, QStringList{error});
}

void LogindTest::sleepLockIsTakenAndLetGo() {
    const PrivateBus bus(PrivateBus::Login::Running);
    QVERIFY2(bus.Error().isEmpty(), qPrintable(bus.Error()));
    Actions actions([] {});
    const QString inhibit = Call("Inhibit", "ssss", "sleep\tVecernice\t%1\tblock");
    const QString released = Call("Released", "", "%1");
    const QString first = QStringLiteral("Naplánováno vypnutí počítače na 17.12.2026 23:00:00");
    const QString second =
        QStringLiteral("Naplánováno restartování počítače na 18.12.2026 6:00:00");
    // Each step once logind has seen the one before. Seen is not answered: a
    // lock whose answer comes in after the need changed is let go on arrival,
    // after the next request, so either order is right.
    const auto step = [&](const std::optional<QString>& reason,
                          const QList<QStringList>& rightOrders) {
        actions.sleepLock.KeepAwake(reason ? std::optional(reason->toStdString()) : std::nullopt);
        return QTest::qWaitFor([&] { return rightOrders.contains(bus.Calls()); });
    };
    QVERIFY(step(first, {{inhibit.arg(first)}}));
    QVERIFY2(step(second, {{inhibit.arg(first), released.arg(first), inhibit.arg(second)},
                           {inhibit.arg(first), inhibit.arg(second), released.arg(first)}}),
             qPrintable(bus.Calls().join('\n')));
    QStringList last = bus.Calls();
    last << released.arg(second);
    QVERIFY2(step(std::nullopt, {last}), qPrintable(bus.Calls().join('\n')));
}

void LogindTest::sleepLockIsLetGoBeforeTheProgramsOwnStandby() {
    const PrivateBus bus(PrivateBus::Login::Running);
    QVERIFY2(bus.Error().isEmpty(), qPrintable(bus.Error()));
    Actions actions([] {});
    actions.sleepLock.KeepAwake("armed");
    // The stub answers in order: once a later call's answer is in, so is the lock.
    QCOMPARE(actions.Answer(&PowerBackend::PowerOff), std::optional(PowerAnswer::Accepted));
    QVERIFY(actions.Run(&PowerActions::EnterStandby));
    QCOMPARE(bus.Calls(),
             (QStringList{Call("Inhibit", "ssss", "sleep\tVecernice\tarmed\tblock"),
                          Call("PowerOff", "b", "false"), Call("Released", "", "armed"),
                          Call("Suspend", "b", "false")}));
}

void LogindTest::wakingIsFollowed() {
    const PrivateBus bus(PrivateBus::Login::Running);
    QVERIFY2(bus.Error().isEmpty(), qPrintable(bus.Error()));
    Actions actions([] {});
    int wakings = 0;
    actions.WatchWaking([&] { ++wakings; });
    // The bus answers in order: once this is answered, the watch is in place.
    QCOMPARE(actions.ServiceFound(), std::optional(true));
    // One at a time: a signal sent while the last is pending would be lost.
    const QString pair = Call("PrepareForSleep", "b", "true,false");
    bus.SleepAndWake();
    QVERIFY(QTest::qWaitFor([&] { return bus.Calls() == QStringList{pair}; }));
    bus.SleepAndWake();
    QVERIFY(QTest::qWaitFor([&] { return bus.Calls() == QStringList{pair, pair}; }));
    // The stub's signals come before its answer to a later call.
    QCOMPARE(actions.Answer(&PowerBackend::PowerOff), std::optional(PowerAnswer::Accepted));
    // Going to sleep is no waking.
    QCOMPARE(wakings, 2);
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
    QCOMPARE(closed, 3); // log-off, restart and power-off close; hibernation does nothing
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
    QCOMPARE(bus.Calls(), (QStringList{Close, Call("Hibernate", "b", QStringLiteral("false"))}));
}

int main(int argc, char** argv) {
    return RunEachCaseInItsOwnProcess<LogindTest>(argc, argv);
}

#include "logind_test.moc"
