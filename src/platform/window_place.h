// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPoint>

#include <optional>

class QWidget;

namespace vecernice {

/// Brings a top-level window back where it was when it was hidden. A window
/// manager that lets go of a hidden window may leave it where its frame began
/// (mutter does), higher by the frame's top than the window was; shown again,
/// the window asks for that place, and would climb by the frame at each
/// hiding and showing.
class WindowPlace final : public QObject {
    Q_OBJECT

public:
    /// Watches `window`, which owns it, from now on.
    explicit WindowPlace(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void PutBack();

    QWidget* const window_;
    // The window's own top-left corner (not its frame's) when it was hidden.
    std::optional<QPoint> hiddenAt_;
};

} // namespace vecernice
