// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/popup_scrim.h"

#include "platform/session_platform.h"

#include <QGuiApplication>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QWidget>

#include <memory>
#include <utility>

namespace vecernice {
namespace {

// Puts a clear window under a menu for as long as the menu is open. CoverScreenUnder decides once,
// when called, whether the session needs it, and ties the work to the menu's signals: aboutToShow
// makes and shows a Scrim, aboutToHide closes it. A click that reaches the Scrim closes the menu,
// which in turn closes the Scrim.
class Scrim final : public QWidget {
public:
    explicit Scrim(QMenu* menu)
        : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::BypassWindowManagerHint)
        , menu_(menu) {
        setObjectName(QStringLiteral("PopupScrim"));
        setAttribute(Qt::WA_TranslucentBackground);
        // Closing this window must not count as closing the program's last one.
        setAttribute(Qt::WA_QuitOnClose, false);
        // The window has no parent, so closing it is what frees it.
        setAttribute(Qt::WA_DeleteOnClose);
    }

protected:
    void paintEvent(QPaintEvent* /*event*/) override {
        QPainter painter(this);
        // Source mode replaces the pixels with clear ones; the default mode would blend clear over
        // them and change nothing.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.fillRect(rect(), Qt::transparent);
    }
    // Reached only when the menu's grab has gone first.
    void mousePressEvent(QMouseEvent* /*event*/) override {
        if (menu_)
            menu_->close();
    }

private:
    // Becomes null if the menu is deleted first.
    const QPointer<QMenu> menu_;
};

} // namespace

void CoverScreenUnder(QMenu* menu) {
    // The platform name is known only once the application object exists, so call this after that.
    if (!OnWaylandSession() || QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    // Both connections share this pointer, and it is freed with them when the menu goes. The inner
    // QPointer becomes null if the window is deleted by other means.
    auto scrim = std::make_shared<QPointer<Scrim>>();
    QObject::connect(menu, &QMenu::aboutToShow, menu, [menu, scrim] {
        if (*scrim)
            return;
        const QScreen* screen = menu->screen() ? menu->screen() : QGuiApplication::primaryScreen();
        *scrim = new Scrim(menu);
        (*scrim)->setGeometry(screen->geometry());
        // Mapped before the menu, so it lies under it.
        (*scrim)->show();
    });
    QObject::connect(menu, &QMenu::aboutToHide, menu, [scrim] {
        // Gone later; the next opening has a new one.
        if (*scrim)
            std::exchange(*scrim, nullptr)->close();
    });
}

} // namespace vecernice
