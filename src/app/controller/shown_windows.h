// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPointer>

#include <vector>

class QWidget;

namespace vecernice {

/// The program's windows and whether one of them is on the screen, as each
/// tells by its own showing and hiding: the main window, the secondary
/// windows once made, and every window opened modally (boxes, the file
/// dialog). The tray icon's own window and its menu are none of them.
class ShownWindows final : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    /// Follows `window`'s showing and hiding until it is destroyed; following
    /// it again changes nothing.
    void Follow(QWidget* window);
    /// Whether one of the followed windows is on the screen (minimised counts).
    [[nodiscard]] bool Any() const;

Q_SIGNALS:
    /// A followed window was shown or hidden. Sent once the event has done
    /// its work: a window being hidden still counts as visible while its hide
    /// event runs.
    void changed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::vector<QPointer<QWidget>> windows_;
    bool pending_ = false;
};

} // namespace vecernice
