// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

namespace vecernice {

/// Which notification areas the desktop offers right now: a StatusNotifierItem
/// watcher with a host (the panel that draws the items) on the session bus,
/// and an XEmbed tray on the X11 screen.
class NotificationAreas : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    /// Whether the desktop has answered if the areas are there: until then
    /// StatusNotifierHost() and XEmbedTray() may be wrong.
    [[nodiscard]] virtual bool Known() const = 0;
    /// A watcher is there and a host has registered with it.
    [[nodiscard]] virtual bool StatusNotifierHost() const = 0;
    /// An XEmbed tray owns the X11 screen's tray selection.
    [[nodiscard]] virtual bool XEmbedTray() const = 0;

Q_SIGNALS:
    /// Either area appeared or went away, or the desktop answered.
    void changed();
};

} // namespace vecernice
