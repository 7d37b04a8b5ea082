// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPoint>

#include <functional>

class QWidget;

namespace vecernice {

/// The program's one application-wide event filter. It is installed the first
/// time something asks for it, and tells what concerns many windows at once,
/// windows that come and go from many places (boxes, the tray, the window
/// manager).
class ApplicationEvents final : public QObject {
    Q_OBJECT

public:
    /// Sees every event before its receiver does; true holds the event back.
    using Gate = std::function<bool(QObject* receiver, QEvent* event)>;

    /// The filter, installed on the application at the first call.
    [[nodiscard]] static ApplicationEvents& Instance();

    /// Sets the one gate (the program's modality).
    void SetGate(Gate gate);
    /// Starts reporting trayIconMenuRequested.
    void FollowTrayIconClicks();

Q_SIGNALS:
    /// A top-level window is about to be shown or hidden: while this runs, it
    /// may still count as hidden or as visible.
    void windowShownOrHidden(QWidget* window);
    /// A right press on the XEmbed tray icon that the icon would ignore.
    void trayIconMenuRequested(QPoint globalPosition);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;

    Gate gate_;
    bool trayIconClicks_ = false;
};

} // namespace vecernice
