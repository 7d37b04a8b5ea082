// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;

namespace vecernice {

/// A spinner bound to a one-line edit: two arrow buttons that move a whole
/// number within Min..Max by one step, without wrapping. A step emits
/// changing(), moves the position (which writes it into the buddy edit) and
/// then clicked(), in that order, also when the position is already at its end.
/// The buddy is written as the editor's spinner binding says (AssignPosition).
class UpDown final : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int position READ position WRITE setPosition)
    Q_PROPERTY(int min READ min WRITE setMin)
    Q_PROPERTY(int max READ max WRITE setMax)

public:
    enum class Button { Next, Prev };
    Q_ENUM(Button)

    explicit UpDown(QWidget* parent = nullptr);

    [[nodiscard]] int position() const { return position_; }
    [[nodiscard]] int min() const { return min_; }
    [[nodiscard]] int max() const { return max_; }

    /// Inside Min..Max takes the position and writes it into the buddy in plain
    /// decimal unless the buddy already reads as that number; outside, only
    /// clamps the position and leaves the buddy alone.
    void setPosition(int position);
    /// Sets the lower end; the position is clamped silently.
    void setMin(int min);
    /// Sets the upper end; the position is clamped silently.
    void setMax(int max);

    /// The edit that shows the position; Up and Down keys in it step the spinner.
    void setBuddy(QLineEdit* buddy);
    [[nodiscard]] QLineEdit* buddy() const { return buddy_; }

    /// One step as a click on an arrow does it (used by the arrow keys too).
    void step(Button button);

Q_SIGNALS:
    /// A step is about to move the position.
    void changing();
    /// A step has moved the position (or found it at its end).
    void clicked(UpDown::Button button);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void clampPosition();

    QToolButton* const up_;
    QToolButton* const down_;
    QLineEdit* buddy_ = nullptr;
    int min_ = 0;
    int max_ = 100;
    int position_ = 0;
};

} // namespace vecernice
