// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/sni_menu_position.h"

#include <QDBusMessage>
#include <QList>
#include <QVariant>

#include <utility>

// WORKAROUND: Qt 6.4's StatusNotifierItem drops the position that
// ContextMenu(x, y) and SecondaryActivate(x, y) carry. QtDBus runs its
// exported spy hooks on the main thread with each incoming method call, right
// before the call itself is delivered, which is where the position is read.
void qDBusAddSpyHook(void (*)(const QDBusMessage&));

namespace vecernice {
namespace {

std::optional<QPoint> lastRequest;

void Spy(const QDBusMessage& call) {
    const QString member = call.member();
    if (call.interface() != QLatin1String("org.kde.StatusNotifierItem") ||
        (member != QLatin1String("ContextMenu") && member != QLatin1String("SecondaryActivate")))
        return;
    const QList<QVariant> args = call.arguments();
    if (args.size() == 2 && args[0].canConvert<int>() && args[1].canConvert<int>())
        lastRequest = QPoint(args[0].toInt(), args[1].toInt());
}

} // namespace

void SniMenuPosition::Follow() {
    static const bool added = (qDBusAddSpyHook(&Spy), true);
    (void)added;
}

std::optional<QPoint> SniMenuPosition::Take() {
    return std::exchange(lastRequest, std::nullopt);
}

} // namespace vecernice
