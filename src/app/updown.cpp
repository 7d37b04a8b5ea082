// SPDX-License-Identifier: GPL-3.0-or-later
#include "updown.h"

#include "editor/spinner_binding.h"
#include "platform/accessibility/spin_button.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <QWheelEvent>

#include <algorithm>

namespace vecernice {

namespace {

QToolButton* makeArrow(QWidget* parent, Qt::ArrowType arrow, const QString& name) {
    auto* button = new QToolButton(parent);
    button->setArrowType(arrow);
    button->setAutoRepeat(true);
    button->setAutoRepeatDelay(400);
    button->setAutoRepeatInterval(80);
    button->setFocusPolicy(Qt::NoFocus);
    button->setAccessibleName(name);
    return button;
}

} // namespace

UpDown::UpDown(QWidget* parent)
    : QWidget(parent)
    , up_(makeArrow(this, Qt::UpArrow, QStringLiteral("nahoru")))
    , down_(makeArrow(this, Qt::DownArrow, QStringLiteral("dolů"))) {
    setFocusPolicy(Qt::NoFocus);
    up_->setObjectName(QStringLiteral("next"));
    down_->setObjectName(QStringLiteral("prev"));
    connect(up_, &QToolButton::clicked, this, [this] { step(Button::Next); });
    connect(down_, &QToolButton::clicked, this, [this] { step(Button::Prev); });
}

void UpDown::setPosition(int position) {
    const QString text = buddy_ ? buddy_->text() : QString();
    const auto assignment =
        AssignPosition(position, min_, std::max(min_, max_), text.toStdString());
    position_ = assignment.Position;
    if (buddy_ && assignment.Write)
        buddy_->setText(QString::fromStdString(*assignment.Write));
}

void UpDown::setMin(int min) {
    min_ = min;
    clampPosition();
}

void UpDown::setMax(int max) {
    max_ = max;
    clampPosition();
}

void UpDown::clampPosition() {
    position_ = std::clamp(position_, min_, std::max(min_, max_));
}

void UpDown::setBuddy(QLineEdit* buddy) {
    if (buddy_)
        buddy_->removeEventFilter(this);
    buddy_ = buddy;
    if (buddy_) {
        buddy_->installEventFilter(this);
        ShowAsSpinButton(*buddy_, *this);
    }
}

void UpDown::step(Button button) {
    if (!isEnabled())
        return;
    Q_EMIT changing();
    setPosition(position_ + (button == Button::Next ? 1 : -1));
    Q_EMIT clicked(button);
    if (buddy_)
        SpinButtonStepped(*buddy_);
}

bool UpDown::eventFilter(QObject* watched, QEvent* event) {
    if (watched == buddy_ && event->type() == QEvent::KeyPress && isEnabled()) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) {
            step(key->key() == Qt::Key_Up ? Button::Next : Button::Prev);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void UpDown::wheelEvent(QWheelEvent* event) {
    const int delta = event->angleDelta().y();
    if (delta != 0 && isEnabled())
        step(delta > 0 ? Button::Next : Button::Prev);
    event->accept();
}

void UpDown::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int upper = height() / 2;
    up_->setGeometry(0, 0, width(), upper);
    down_->setGeometry(0, upper, width(), height() - upper);
}

} // namespace vecernice
