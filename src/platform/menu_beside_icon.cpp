// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/menu_beside_icon.h"

#include <algorithm>

namespace vecernice {
namespace {

// As far from its edge as a panel with a tray commonly reaches.
constexpr int PanelReach = 32;

// How far from its edge the panel at `fromEdge` pixels of the click reaches.
int Reach(int fromEdge) {
    return std::max(2 * fromEdge + 1, PanelReach);
}

} // namespace

QPoint MenuBesideIcon(QPoint click, QSize menu, QRect screen) {
    const int toLeft = click.x() - screen.left();
    const int toRight = screen.right() - click.x();
    const int toTop = click.y() - screen.top();
    const int toBottom = screen.bottom() - click.y();
    const int vertical = std::min(toTop, toBottom);
    const int horizontal = std::min(toLeft, toRight);
    QPoint at = click;
    if (vertical <= horizontal || vertical < 2 * PanelReach) {
        at.setY(toTop <= toBottom ? screen.top() + Reach(toTop)
                                  : screen.bottom() - Reach(toBottom) - menu.height() + 1);
    } else {
        at.setX(toLeft <= toRight ? screen.left() + Reach(toLeft)
                                  : screen.right() - Reach(toRight) - menu.width() + 1);
    }
    at.setX(std::clamp(at.x(), screen.left(),
                       std::max(screen.left(), screen.right() - menu.width() + 1)));
    at.setY(std::clamp(at.y(), screen.top(),
                       std::max(screen.top(), screen.bottom() - menu.height() + 1)));
    return at;
}

} // namespace vecernice
