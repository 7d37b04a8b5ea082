// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/tray_presence.h"
#include "system/child_process.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using vecernice::TrayPresence;

namespace {

const QString WatcherService = QStringLiteral("org.kde.StatusNotifierWatcher");

// The test's own session bus: what the program sees of a panel is the
// watcher's name and what the watcher says about its hosts.
class SessionBus final {
public:
    SessionBus() {
        DieWithParent(daemon_);
        daemon_.start(QStringLiteral("dbus-daemon"),
                      {QStringLiteral("--config-file=" VECERNICE_BUS_CONFIG),
                       QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
        while (!daemon_.canReadLine() && daemon_.waitForReadyRead(10000)) {
        }
        address_ = QString::fromUtf8(daemon_.readLine()).trimmed();
        qputenv("DBUS_SESSION_BUS_ADDRESS", address_.toUtf8());
    }
    ~SessionBus() { StopProcess(daemon_); }
    [[nodiscard]] QString Address() const { return address_; }

private:
    QProcess daemon_;
    QString address_;
};

SessionBus* bus = nullptr;

// Every answer the bus owed the program's connection before now has been
// handled: a call's answer comes after them, and what they posted runs here.
void Settle() {
    (void)QDBusConnection::sessionBus().interface()->isServiceRegistered(WatcherService);
    QCoreApplication::processEvents();
}

} // namespace

/// A panel's watcher, on a bus connection of its own.
class Watcher final : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierWatcher")
    Q_PROPERTY(bool IsStatusNotifierHostRegistered READ IsStatusNotifierHostRegistered)

public:
    explicit Watcher(const QString& name)
        : connection_(QDBusConnection::connectToBus(bus->Address(), name)) {}
    ~Watcher() override { Leave(); }

    /// Owns the watcher's name; false when the bus refused.
    [[nodiscard]] bool Come() {
        return connection_.registerObject(QStringLiteral("/StatusNotifierWatcher"), this,
                                          QDBusConnection::ExportAllProperties |
                                              QDBusConnection::ExportAllSignals) &&
               connection_.registerService(WatcherService);
    }
    void Leave() {
        connection_.unregisterService(WatcherService);
        connection_.unregisterObject(QStringLiteral("/StatusNotifierWatcher"));
    }
    void HostComes() {
        hostRegistered = true;
        Q_EMIT StatusNotifierHostRegistered();
    }
    void HostLeaves(bool othersStay) {
        hostRegistered = othersStay;
        Q_EMIT StatusNotifierHostUnregistered();
    }

    [[nodiscard]] bool IsStatusNotifierHostRegistered() const {
        ++asked;
        return hostRegistered;
    }

    bool hostRegistered = false;
    mutable int asked = 0;

Q_SIGNALS:
    void StatusNotifierHostRegistered();
    void StatusNotifierHostUnregistered();

private:
    QDBusConnection connection_;
};

class TrayPresenceTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void noWatcherNoArea() {
        TrayPresence presence;
        QTRY_VERIFY(presence.Known());
        QVERIFY(!presence.StatusNotifierHost());
    }

    // A panel that owns the watcher's name a moment before its host registers
    // has an area only from the host's registration on.
    void watcherBeforeItsHost() {
        TrayPresence presence;
        QTRY_VERIFY(presence.Known());
        Watcher watcher(QStringLiteral("late-host"));
        QVERIFY(watcher.Come());
        QTRY_VERIFY(watcher.asked > 0);
        QTRY_VERIFY(presence.Known());
        QVERIFY(!presence.StatusNotifierHost());

        QSignalSpy changed(&presence, &TrayPresence::changed);
        watcher.HostComes();
        QTRY_VERIFY(presence.StatusNotifierHost());
        QVERIFY(!changed.isEmpty());

        // The watcher still knows another host: the area stays.
        const int asked = watcher.asked;
        changed.clear();
        watcher.HostLeaves(true);
        QTRY_VERIFY(watcher.asked > asked);
        Settle();
        QVERIFY(presence.StatusNotifierHost());
        QVERIFY(changed.isEmpty());

        watcher.HostLeaves(false);
        QTRY_VERIFY(!presence.StatusNotifierHost());
        QVERIFY(presence.Known());
    }

    // A watcher that is there, host and all, when the program starts or comes
    // back later, needs no signal.
    void watcherWithItsHost() {
        Watcher watcher(QStringLiteral("with-host"));
        watcher.hostRegistered = true;
        QVERIFY(watcher.Come());
        TrayPresence presence;
        QTRY_VERIFY(presence.StatusNotifierHost());

        watcher.Leave();
        QTRY_VERIFY(!presence.StatusNotifierHost());
        QVERIFY(presence.Known());
        QVERIFY(watcher.Come());
        QTRY_VERIFY(presence.StatusNotifierHost());
    }
};

int main(int argc, char** argv) {
    // The bus before anything of Qt's connects to one.
    SessionBus sessionBus;
    bus = &sessionBus;
    QApplication app(argc, argv);
    TrayPresenceTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tray_presence_test.moc"
