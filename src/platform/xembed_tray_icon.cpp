// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/xembed_tray_icon.h"

#include "platform/qt_private.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QSystemTrayIcon>

#include <utility>

namespace vecernice {
namespace {

// What trays ask of an icon before they size it themselves.
constexpr int StartSize = 22;

} // namespace

bool XEmbedTrayIcon::Supported() {
    // WORKAROUND: Qt 6.4's xcb platform docks a top-level window in the XEmbed
    // tray, and maps it once embedded, when the window's name is the one its
    // own tray icon's window has ("QSystemTrayIconSys", made "...Window" for
    // the platform window). Nothing else docks a window there without a
    // connection of the program's own to the X server. Seen with Qt 6.4.2; the
    // gate stops at the versions where it was seen, to be widened once a newer
    // Qt is checked.
    return RunningQtBefore(6, 5) && QGuiApplication::platformName() == QLatin1String("xcb");
}

std::unique_ptr<XEmbedTrayIcon> XEmbedTrayIcon::Dock(const QIcon& icon, const QString& toolTip) {
    if (!Supported())
        return nullptr;
    // The platform docks at the tray it last located, and locates one when
    // asked whether there is a tray: where no StatusNotifierItem watcher
    // answers first, which is when an icon of this kind is wanted.
    if (!QSystemTrayIcon::isSystemTrayAvailable())
        return nullptr;
    std::unique_ptr<XEmbedTrayIcon> docked(new XEmbedTrayIcon(icon));
    docked->setToolTip(toolTip);
    docked->show();
    return docked;
}

XEmbedTrayIcon::XEmbedTrayIcon(QIcon icon)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::BypassWindowManagerHint)
    , icon_(std::move(icon)) {
    setObjectName(QStringLiteral("QSystemTrayIconSys"));
    setAttribute(Qt::WA_AlwaysShowToolTips);
    setAttribute(Qt::WA_QuitOnClose, false);
    // The tray draws its own background behind the icon.
    setAttribute(Qt::WA_TranslucentBackground);
    setMinimumSize(StartSize, StartSize);
    resize(StartSize, StartSize);
}

void XEmbedTrayIcon::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(rect(), Qt::transparent);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    icon_.paint(&painter, rect());
}

void XEmbedTrayIcon::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        leftPressed_ = true;
    else if (event->button() == Qt::RightButton)
        Q_EMIT menuRequested(event->globalPosition().toPoint());
}

void XEmbedTrayIcon::mouseDoubleClickEvent(QMouseEvent* event) {
    // A right press soon after the last one is still a request for the menu.
    if (event->button() == Qt::RightButton)
        Q_EMIT menuRequested(event->globalPosition().toPoint());
}

void XEmbedTrayIcon::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !std::exchange(leftPressed_, false))
        return;
    if (rect().contains(event->position().toPoint()))
        Q_EMIT clicked();
}

} // namespace vecernice
