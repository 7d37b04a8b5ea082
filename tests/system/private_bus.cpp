// SPDX-License-Identifier: GPL-3.0-or-later
#include "private_bus.h"

#include "child_process.h"

#include <signal.h>

#include <QDir>
#include <QFile>

namespace {

const QString TestsDir = QStringLiteral(VECERNICE_SYSTEM_TESTS_DIR);

QString ReadLine(QProcess& process) {
    while (!process.canReadLine() && process.waitForReadyRead(10000)) {
    }
    return QString::fromUtf8(process.readLine()).trimmed();
}

// The shared bus configuration plus a service folder that names the stub.
QString WriteActivationConfig(const QTemporaryDir& dir, const QStringList& stubCommand) {
    QDir(dir.path()).mkdir(QStringLiteral("services"));
    QFile service(dir.filePath(QStringLiteral("services/org.freedesktop.login1.service")));
    QFile config(dir.filePath(QStringLiteral("bus.conf")));
    if (!service.open(QIODevice::WriteOnly) || !config.open(QIODevice::WriteOnly))
        return {};
    service.write("[D-BUS Service]\nName=org.freedesktop.login1\nExec=" +
                  stubCommand.join(QLatin1Char(' ')).toUtf8() + '\n');
    config.write(
        "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
        " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n<busconfig>\n"
        "<include>" +
        TestsDir.toUtf8() + "/private_bus.conf</include>\n<servicedir>" +
        dir.filePath(QStringLiteral("services")).toUtf8() + "</servicedir>\n</busconfig>\n");
    return config.fileName();
}

/// Starts a bus with `config` and points `variable` at it; returns what
/// failed, or nothing.
QString StartBus(QProcess& bus, const QString& config, const char* variable, QString& address) {
    DieWithParent(bus);
    bus.start(QStringLiteral("dbus-daemon"),
              {QStringLiteral("--config-file=") + config, QStringLiteral("--nofork"),
               QStringLiteral("--print-address=1")});
    address = ReadLine(bus);
    if (address.isEmpty())
        return QStringLiteral("dbus-daemon gave no address: ") + bus.readAllStandardError();
    qputenv(variable, address.toUtf8());
    return {};
}

/// Starts a stub on the bus at `address`; returns what failed, or nothing.
QString StartStub(QProcess& stub, const QStringList& command, const QString& address) {
    DieWithParent(stub);
    stub.start(command.constFirst(),
               command.mid(1) + QStringList{QStringLiteral("--address"), address});
    if (ReadLine(stub) != QLatin1String("ready"))
        return QStringLiteral("the stub did not start: ") + stub.readAllStandardError();
    return {};
}

QStringList RecordedLines(const QString& path) {
    QFile record(path);
    if (!record.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(record.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace

PrivateBus::PrivateBus(Login login, const QStringList& stubOptions) {
    const auto stubCommand =
        QStringList{QStringLiteral("/usr/bin/python3"),
                    TestsDir + QStringLiteral("/logind_stub.py"), QStringLiteral("--record"),
                    dir_.filePath(QStringLiteral("calls"))} +
        stubOptions;
    const auto config = login == Login::Activatable
                            ? WriteActivationConfig(dir_, stubCommand)
                            : TestsDir + QStringLiteral("/private_bus.conf");
    QString address;
    error_ = StartBus(bus_, config, "DBUS_SYSTEM_BUS_ADDRESS", address);
    if (error_.isEmpty() && login == Login::Running)
        error_ = StartStub(stub_, stubCommand, address);
}

PrivateBus::~PrivateBus() {
    StopProcess(stub_);
    StopProcess(bus_);
}

void PrivateBus::SleepAndWake() const {
    ::kill(static_cast<pid_t>(stub_.processId()), SIGUSR1);
}

void PrivateBus::Mark(const QString& line) const {
    QFile record(dir_.filePath(QStringLiteral("calls")));
    if (record.open(QIODevice::Append))
        record.write(line.toUtf8() + '\n');
}

QStringList PrivateBus::Calls() const {
    return RecordedLines(dir_.filePath(QStringLiteral("calls")));
}

PrivateSessionBus::PrivateSessionBus(const QStringList& stubOptions) {
    QString address;
    error_ = StartBus(bus_, TestsDir + QStringLiteral("/private_bus.conf"),
                      "DBUS_SESSION_BUS_ADDRESS", address);
    if (error_.isEmpty() && !stubOptions.isEmpty())
        error_ = StartStub(stub_,
                           QStringList{QStringLiteral("/usr/bin/python3"),
                                       TestsDir + QStringLiteral("/desktop_power_stub.py"),
                                       QStringLiteral("--record"),
                                       dir_.filePath(QStringLiteral("calls"))} +
                               stubOptions,
                           address);
}

PrivateSessionBus::~PrivateSessionBus() {
    StopProcess(stub_);
    StopProcess(bus_);
}

QStringList PrivateSessionBus::Calls() const {
    return RecordedLines(dir_.filePath(QStringLiteral("calls")));
}
