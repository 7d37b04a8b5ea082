// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sni_menu_position.h"

#include "platform/qt_private.h"

#include <QDBusMessage>
#include <QList>
#include <QVariant>
#include <QtGlobal>

#include <utility>

// WORKAROUND: Qt 6.4's StatusNotifierItem drops the position that
// ContextMenu(x, y) and SecondaryActivate(x, y) carry. QtDBus runs its
// exported spy hooks (private API) on the main thread with each incoming
// method call, right before the call itself is delivered, which is where the
// position is read. Seen with Qt 6.4.2; the gate stops at the versions where
// it was seen, to be widened once a newer Qt is checked.
#define VECERNICE_SNI_POSITION_HOOK (QT_VERSION < QT_VERSION_CHECK(6, 5, 0))
#if VECERNICE_SNI_POSITION_HOOK
void qDBusAddSpyHook(void (*)(const QDBusMessage&));
#endif

namespace vecernice {
namespace {

std::optional<QPoint> lastRequest;

#if VECERNICE_SNI_POSITION_HOOK
void Spy(const QDBusMessage& call) {
    const QString member = call.member();
    if (call.interface() != QLatin1String("org.kde.StatusNotifierItem") ||
        (member != QLatin1String("ContextMenu") && member != QLatin1String("SecondaryActivate")))
        return;
    const QList<QVariant> args = call.arguments();
    if (args.size() == 2 && args[0].canConvert<int>() && args[1].canConvert<int>())
        lastRequest = QPoint(args[0].toInt(), args[1].toInt());
}
#endif

} // namespace

void SniMenuPosition::Follow() {
#if VECERNICE_SNI_POSITION_HOOK
    static const bool added = RunningQtBefore(6, 5) && (qDBusAddSpyHook(&Spy), true);
    (void)added;
#endif
}

std::optional<QPoint> SniMenuPosition::Take() {
    return std::exchange(lastRequest, std::nullopt);
}

} // namespace vecernice
