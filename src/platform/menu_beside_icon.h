// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace vecernice {

/// Where the program's own menu opens for a panel that asked for it at
/// `click`, a point on the panel's icon: beside the icon, on the side away
/// from the screen edge the panel lies along, so that the pointer on the icon
/// rests on no item. A panel tells only the point, not its own extent, and
/// some tell a point mirrored within the panel (swaybar at the bottom): the
/// panel is taken to reach twice as far from its edge as the point, and at
/// least as far as panels commonly do. Panels lie along the top or the bottom
/// unless the point is far from both and near the left or the right. Returns
/// the menu's top-left corner, the menu kept inside `screen`.
[[nodiscard]] QPoint MenuBesideIcon(QPoint click, QSize menu, QRect screen);

} // namespace vecernice
