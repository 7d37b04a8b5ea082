// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

class QWidget;

namespace vecernice {

/// Follows a top-level window's minimised state as the window manager
/// reports it, and tells each change by the user once the state has settled:
/// minimised, or restored from minimised. A hidden window is neither.
class WindowStateOrder final : public QObject {
    Q_OBJECT

public:
    /// Watches `window`, which owns it, from now on.
    explicit WindowStateOrder(QWidget* window);

Q_SIGNALS:
    void minimised();
    void restored();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void StateSettled();

    QWidget* const window_;
    bool wasMinimized_ = false;
    bool stateChangePending_ = false;
};

} // namespace vecernice
