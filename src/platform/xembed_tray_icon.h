// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>
#include <QPoint>
#include <QWidget>

#include <memory>

namespace vecernice {

/// An icon of the program's own, docked in the X11 screen's XEmbed tray. It
/// stands in for Qt's tray icon where that icon cannot go: Qt 6.4 sends every
/// tray icon of a run to the kind of area it found at the first one, so an
/// icon that went to a StatusNotifierItem panel never reaches an XEmbed tray
/// that comes after the panel. The window docks when it is made and shows once
/// the tray has embedded it; a tray that goes away takes the docking with it,
/// and the owner makes a new icon for the next tray.
class XEmbedTrayIcon final : public QWidget {
    Q_OBJECT

public:
    /// Whether icons can be docked this way here: on X11, with a Qt whose X11
    /// platform docks windows in the tray as described below.
    [[nodiscard]] static bool Supported();
    /// A new icon, asked to dock in the tray; null where not Supported().
    [[nodiscard]] static std::unique_ptr<XEmbedTrayIcon> Dock(const QIcon& icon,
                                                              const QString& toolTip);

Q_SIGNALS:
    /// A left click, on the release (a double click adds none).
    void clicked();
    /// A right press: the menu is asked for at the pointer.
    void menuRequested(QPoint globalPosition);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    explicit XEmbedTrayIcon(QIcon icon);

    const QIcon icon_;
    bool leftPressed_ = false;
};

} // namespace vecernice
