#include "private_bus.h"

#include <QFile>

#include <csignal>
#include <sys/prctl.h>

namespace {

// Children that die with the test process: nothing survives a crashed test.
void DieWithParent(QProcess& process) {
    process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
}

QString ReadLine(QProcess& process) {
    while (!process.canReadLine() && process.waitForReadyRead(10000)) {
    }
    return QString::fromUtf8(process.readLine()).trimmed();
}

void Stop(QProcess& process) {
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(5000)) {
        process.kill();
        process.waitForFinished(5000);
    }
}

} // namespace

PrivateBus::PrivateBus(bool withStub, const QStringList& stubOptions) {
    const QString here = QStringLiteral(VECERNICE_SYSTEM_TESTS_DIR);
    DieWithParent(bus_);
    bus_.start(QStringLiteral("dbus-daemon"),
               {QStringLiteral("--config-file=") + here + QStringLiteral("/private_bus.conf"),
                QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
    const auto address = ReadLine(bus_);
    if (address.isEmpty()) {
        error_ = QStringLiteral("dbus-daemon gave no address: ") + bus_.readAllStandardError();
        return;
    }
    qputenv("DBUS_SYSTEM_BUS_ADDRESS", address.toUtf8());
    if (!withStub)
        return;

    DieWithParent(stub_);
    stub_.start(QStringLiteral("/usr/bin/python3"),
                QStringList{here + QStringLiteral("/logind_stub.py"), QStringLiteral("--address"),
                            address, QStringLiteral("--record"),
                            dir_.filePath(QStringLiteral("calls"))} +
                    stubOptions);
    if (ReadLine(stub_) != QLatin1String("ready"))
        error_ = QStringLiteral("the logind stub did not start: ") + stub_.readAllStandardError();
}

PrivateBus::~PrivateBus() {
    Stop(stub_);
    Stop(bus_);
}

void PrivateBus::Mark(const QString& line) const {
    QFile record(dir_.filePath(QStringLiteral("calls")));
    if (record.open(QIODevice::Append))
        record.write(line.toUtf8() + '\n');
}

QStringList PrivateBus::Calls() const {
    QFile record(dir_.filePath(QStringLiteral("calls")));
    if (!record.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(record.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}
