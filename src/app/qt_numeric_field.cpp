// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt_numeric_field.h"

#include "app/updown.h"
#include "editor/field_rules.h"

#include <QFocusEvent>
#include <QLineEdit>

namespace vecernice {

QtNumericField::QtNumericField(FieldId id, QLineEdit* edit, UpDown* spinner, QObject* parent)
    : QObject(parent)
    , id_(id)
    , edit_(edit)
    , spinner_(spinner) {
    spinner_->setBuddy(edit_);
    connect(edit_, &QLineEdit::textChanged, this, [this] { OnFieldChanged(id_, *this); });
    connect(spinner_, &UpDown::changing, this, [this] { (void)SpinnerChanging(id_, *this); });
    connect(spinner_, &UpDown::clicked, this, [this] { SpinnerClicked(id_, *this); });
    edit_->installEventFilter(this);
}

std::string QtNumericField::Text() const {
    return edit_->text().toStdString();
}

void QtNumericField::SetText(const std::string& text) {
    edit_->setText(QString::fromStdString(text));
}

int QtNumericField::Position() const {
    return spinner_->position();
}

void QtNumericField::SetPosition(int position) {
    spinner_->setPosition(position);
}

int QtNumericField::Min() const {
    return spinner_->min();
}

int QtNumericField::Max() const {
    return spinner_->max();
}

void QtNumericField::SetMax(int max) {
    spinner_->setMax(max);
}

void QtNumericField::Focus() {
    edit_->setFocus(Qt::OtherFocusReason);
}

bool QtNumericField::eventFilter(QObject* watched, QEvent* event) {
    // Leaving the field for another control of the window, not the window
    // losing activation to a message box or a menu.
    if (watched == edit_ && event->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            FieldExited(id_, *this);
    }
    return QObject::eventFilter(watched, event);
}

} // namespace vecernice
