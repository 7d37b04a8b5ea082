// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPoint>

#include <optional>

namespace vecernice {

/// Where a StatusNotifierItem panel last asked the program's item for its
/// menu (ContextMenu or SecondaryActivate): the panel's own screen position
/// of the click. Qt reports the request without it, and on a Wayland panel the
/// pointer is not where the X11 side last saw it.
class SniMenuPosition final {
public:
    /// Starts following the requests. Call once the application object exists.
    static void Follow();
    /// The position of the request being delivered now, taken once.
    [[nodiscard]] static std::optional<QPoint> Take();
};

} // namespace vecernice
