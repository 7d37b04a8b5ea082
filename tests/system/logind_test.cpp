#include "one_process_per_case.h"
#include "private_bus.h"
#include "system/logind_backend.h"
#include "system/power_actions.h"

#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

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

// All five operations, each run once, in their menu order.
void RunAll(PowerActions& actions) {
    actions.LogOffUser();
    actions.EnterStandby();
    actions.RestartComputer();
    actions.PowerOffComputer();
    actions.HibernateComputer();
}

} // namespace

class LogindTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void operations_data();
    void operations();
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
    QTest::newRow("hibernate unanswered")
        << QStringList{"--silent", "Hibernate"} << &PowerActions::HibernateComputer
        << QStringList{Close, Call("Hibernate", "b", no)};
}

void LogindTest::operations() {
    QFETCH(QStringList, stubOptions);
    QFETCH(Operation, operation);
    QFETCH(QStringList, expected);

    const PrivateBus bus(PrivateBus::Login::Running, stubOptions);
    QVERIFY2(bus.Error().isEmpty(), qPrintable(bus.Error()));
    LogindBackend backend;
    PowerActions actions(backend, [&] { bus.Mark(Close); });
    QVERIFY(actions.EnableShutdownPrivilege());
    (actions.*operation)();
    QCOMPARE(bus.Calls(), expected);
}

void LogindTest::noBusMeansNoRequest() {
    const QTemporaryDir dir;
    qputenv("DBUS_SYSTEM_BUS_ADDRESS",
            "unix:path=" + dir.filePath(QStringLiteral("no-bus")).toUtf8());
    LogindBackend backend;
    int closed = 0;
    PowerActions actions(backend, [&] { ++closed; });
    QVERIFY(!actions.EnableShutdownPrivilege());
    RunAll(actions);
    QCOMPARE(closed, 3); // log-off, restart and power-off close; hibernation does nothing
    QCOMPARE(backend.PowerOff(), PowerAnswer::NoAnswer);
}

void LogindTest::busWithoutServiceMeansNoRequest() {
    const PrivateBus bus(PrivateBus::Login::Absent);
    QVERIFY2(bus.Error().isEmpty(), qPrintable(bus.Error()));
    LogindBackend backend;
    int closed = 0;
    PowerActions actions(backend, [&] { ++closed; });
    QVERIFY(!actions.EnableShutdownPrivilege());
    RunAll(actions);
    QCOMPARE(closed, 3);
    QCOMPARE(backend.Hibernate(), PowerAnswer::NoAnswer);
}

void LogindTest::activatableServiceIsStartedByTheRequest() {
    const PrivateBus bus(PrivateBus::Login::Activatable);
    QVERIFY2(bus.Error().isEmpty(), qPrintable(bus.Error()));
    LogindBackend backend;
    PowerActions actions(backend, [&] { bus.Mark(Close); });
    QVERIFY(actions.EnableShutdownPrivilege());
    QVERIFY(bus.Calls().isEmpty());
    actions.HibernateComputer();
    QCOMPARE(bus.Calls(), (QStringList{Close, Call("Hibernate", "b", QStringLiteral("false"))}));
}

int main(int argc, char** argv) {
    return RunEachCaseInItsOwnProcess<LogindTest>(argc, argv);
}

#include "logind_test.moc"
