// SPDX-License-Identifier: GPL-3.0-or-later
#include "one_process_per_case.h"
#include "private_bus.h"
#include "system/desktop_power_backend.h"
#include "system/logind_backend.h"
#include "system/sleep_guard.h"

#include <QTest>

#include <optional>

using namespace vecernice;

namespace {

const QString Why = QStringLiteral("Naplánováno vypnutí počítače na 17.12.2026 23:00:00");

QString Line(const QStringList& fields) {
    return fields.join(QLatin1Char('\t'));
}

} // namespace

/// The locks of an armed power action as each desktop's managers and logind
/// get them, over the real backends, with stubs of the managers and logind
/// on private buses.
class DesktopPowerTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void eachDesktopGetsItsOwnInhibition_data();
    void eachDesktopGetsItsOwnInhibition();
};

void DesktopPowerTest::eachDesktopGetsItsOwnInhibition_data() {
    QTest::addColumn<QStringList>("managers");
    QTest::addColumn<QStringList>("taken");
    QTest::addColumn<QStringList>("letGo");
    QTest::addColumn<bool>("systemIdleLock");

    const QString gnome = QStringLiteral("org.gnome.SessionManager");
    const QString power = QStringLiteral("org.freedesktop.PowerManagement");
    // Suspend alone (flag 4), with no window; cookies count from 1.
    const QString gnomeInhibit =
        Line({gnome, "Inhibit", "susu", "cz.vecernice.Vecernice", "0", Why, "4"});
    const QString powerInhibit = Line({power, "Inhibit", "ss", "Vecernice", Why});
    QTest::newRow("no manager") << QStringList{} << QStringList{} << QStringList{} << true;
    QTest::newRow("GNOME") << QStringList{"--gnome"} << QStringList{gnomeInhibit}
                           << QStringList{Line({gnome, "Uninhibit", "u", "1"})} << false;
    QTest::newRow("KDE or XFCE") << QStringList{"--power-management"} << QStringList{powerInhibit}
                                 << QStringList{Line({power, "UnInhibit", "u", "1"})} << false;
}

void DesktopPowerTest::eachDesktopGetsItsOwnInhibition() {
    QFETCH(QStringList, managers);
    QFETCH(QStringList, taken);
    QFETCH(QStringList, letGo);
    QFETCH(bool, systemIdleLock);

    const PrivateBus system(PrivateBus::Login::Running);
    QVERIFY2(system.Error().isEmpty(), qPrintable(system.Error()));
    // An empty session bus when no manager runs there.
    const PrivateSessionBus session(managers);
    QVERIFY2(session.Error().isEmpty(), qPrintable(session.Error()));
    LogindBackend logind;
    DesktopPowerBackend desktop;
    SleepGuard guard(logind, desktop, {"Vecernice", "cz.vecernice.Vecernice"});

    // logind's delay lock in every case; its idle lock where no manager runs.
    QStringList systemLocks{Line({"Inhibit", "ssss", "sleep", "Vecernice", Why, "delay"})};
    QStringList released{Line({"Released", "", "sleep", Why, "delay"})};
    if (systemIdleLock) {
        systemLocks << Line({"Inhibit", "ssss", "idle", "Vecernice", Why, "block"});
        released << Line({"Released", "", "idle", Why, "block"});
    }
    const auto sorted = [](QStringList lines) {
        lines.sort();
        return lines;
    };

    guard.KeepAwake(Why.toStdString());
    QVERIFY2(QTest::qWaitFor([&] {
                 return session.Calls() == taken && sorted(system.Calls()) == sorted(systemLocks);
             }),
             qPrintable(session.Calls().join('\n') + "\n--\n" + system.Calls().join('\n')));

    guard.KeepAwake(std::nullopt);
    QVERIFY2(QTest::qWaitFor([&] {
                 return session.Calls() == taken + letGo &&
                        sorted(system.Calls()) == sorted(systemLocks + released);
             }),
             qPrintable(session.Calls().join('\n') + "\n--\n" + system.Calls().join('\n')));
}

int main(int argc, char** argv) {
    return RunEachCaseInItsOwnProcess<DesktopPowerTest>(argc, argv);
}

#include "desktop_power_test.moc"
