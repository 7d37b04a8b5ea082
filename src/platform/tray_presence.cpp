// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/tray_presence.h"

#if VECERNICE_X11_TRAY
#include "platform/linux/x11/tray_selection.h"
#endif

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QDBusVariant>

#include <utility>

namespace vecernice {
namespace {

const QString WatcherService = QStringLiteral("org.kde.StatusNotifierWatcher");
const QString WatcherPath = QStringLiteral("/StatusNotifierWatcher");

} // namespace

TrayPresence::TrayPresence(QObject* parent)
    : NotificationAreas(parent)
    , busWatcher_(new QDBusServiceWatcher(WatcherService, QDBusConnection::sessionBus(),
                                          QDBusServiceWatcher::WatchForOwnerChange, this)) {
    connect(busWatcher_, &QDBusServiceWatcher::serviceOwnerChanged, this,
            [this](const QString&, const QString&, const QString& newOwner) {
                watcherKnown_ = true;
                SetWatcher(!newOwner.isEmpty());
            });
#if VECERNICE_X11_TRAY
    x11_ = X11TraySelection::Follow(this).release();
    if (x11_)
        connect(x11_, &X11TraySelection::ownedChanged, this, &TrayPresence::changed);
#endif

    QDBusConnection bus = QDBusConnection::sessionBus();
    busConnected_ = bus.isConnected();
    if (!busConnected_)
        return;
    // QtDBus takes a bus signal's receiver by its slot's name only.
    bus.connect(WatcherService, WatcherPath, WatcherService,
                QStringLiteral("StatusNotifierHostRegistered"), this, SLOT(HostRegistered()));
    bus.connect(WatcherService, WatcherPath, WatcherService,
                QStringLiteral("StatusNotifierHostUnregistered"), this, SLOT(HostUnregistered()));
    auto* pending = new QDBusPendingCallWatcher(
        bus.interface()->asyncCall(QStringLiteral("NameHasOwner"), WatcherService), this);
    connect(pending, &QDBusPendingCallWatcher::finished, this,
            [this](QDBusPendingCallWatcher* call) {
                call->deleteLater();
                const QDBusPendingReply<bool> reply = *call;
                if (!watcherKnown_) {
                    watcherKnown_ = true;
                    SetWatcher(reply.isValid() && reply.value());
                }
            });
}

TrayPresence::~TrayPresence() = default;

bool TrayPresence::Known() const {
    return !busConnected_ || (watcherKnown_ && (!watcher_ || hostKnown_));
}

bool TrayPresence::XEmbedTray() const {
#if VECERNICE_X11_TRAY
    return x11_ && x11_->Owned();
#else
    return false;
#endif
}

void TrayPresence::SetWatcher(bool present) {
    // A watcher that has just come has no host until it says so.
    watcher_ = present;
    host_ = false;
    hostKnown_ = false;
    ++hostQuestion_;
    if (present)
        AskForHost();
    Q_EMIT changed();
}

void TrayPresence::AskForHost() {
    const unsigned question = ++hostQuestion_;
    QDBusMessage get = QDBusMessage::createMethodCall(
        WatcherService, WatcherPath, QStringLiteral("org.freedesktop.DBus.Properties"),
        QStringLiteral("Get"));
    get << WatcherService << QStringLiteral("IsStatusNotifierHostRegistered");
    auto* pending = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(get), this);
    connect(pending, &QDBusPendingCallWatcher::finished, this,
            [this, question](QDBusPendingCallWatcher* call) {
                call->deleteLater();
                if (question != hostQuestion_ || !watcher_)
                    return;
                const QDBusPendingReply<QDBusVariant> reply = *call;
                SetHost(reply.isValid() && reply.value().variant().toBool());
            });
}

void TrayPresence::SetHost(bool registered) {
    const bool wasKnown = std::exchange(hostKnown_, true);
    if (wasKnown && registered == host_)
        return;
    host_ = registered;
    Q_EMIT changed();
}

void TrayPresence::HostRegistered() {
    if (!watcher_)
        return;
    ++hostQuestion_;
    SetHost(true);
}

void TrayPresence::HostUnregistered() {
    // Another host may still be registered: the watcher knows.
    if (watcher_)
        AskForHost();
}

} // namespace vecernice
