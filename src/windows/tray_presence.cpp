// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/tray_presence.h"

#include "windows/x11_tray_selection.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>

#include <utility>

namespace vecernice {
namespace {

const QString WatcherService = QStringLiteral("org.kde.StatusNotifierWatcher");

} // namespace

TrayPresence::TrayPresence(QObject* parent)
    : QObject(parent)
    , busWatcher_(new QDBusServiceWatcher(WatcherService, QDBusConnection::sessionBus(),
                                          QDBusServiceWatcher::WatchForOwnerChange, this))
    , x11_(X11TraySelection::Follow()) {
    connect(busWatcher_, &QDBusServiceWatcher::serviceOwnerChanged, this,
            [this](const QString&, const QString&, const QString& newOwner) {
                SetWatcher(!newOwner.isEmpty(), !std::exchange(watcherKnown_, true));
            });
    if (x11_)
        connect(x11_.get(), &X11TraySelection::ownedChanged, this, &TrayPresence::changed);

    QDBusConnection bus = QDBusConnection::sessionBus();
    busConnected_ = bus.isConnected();
    if (!busConnected_)
        return;
    auto* pending = new QDBusPendingCallWatcher(
        bus.interface()->asyncCall(QStringLiteral("NameHasOwner"), WatcherService), this);
    connect(pending, &QDBusPendingCallWatcher::finished, this,
            [this](QDBusPendingCallWatcher* call) {
                call->deleteLater();
                const QDBusPendingReply<bool> reply = *call;
                if (!watcherKnown_) {
                    watcherKnown_ = true;
                    SetWatcher(reply.isValid() && reply.value(), true);
                }
            });
}

TrayPresence::~TrayPresence() = default;

bool TrayPresence::XEmbedTray() const {
    return x11_ && x11_->Owned();
}

void TrayPresence::SetWatcher(bool present, bool firstAnswer) {
    if (present == watcher_ && !firstAnswer)
        return;
    watcher_ = present;
    Q_EMIT changed();
}

} // namespace vecernice
