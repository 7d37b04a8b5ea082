// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/accessibility/spin_button_accessible.h"

#include <QLineEdit>

namespace vecernice {

SpinButtonAccessible::SpinButtonAccessible(QLineEdit* edit, QObject* spinner)
    : LineEditAccessible(edit, QAccessible::SpinBox)
    , spinner_(spinner) {}

void* SpinButtonAccessible::interface_cast(QAccessible::InterfaceType t) {
    if (t == QAccessible::ValueInterface)
        return static_cast<QAccessibleValueInterface*>(this);
    return LineEditAccessible::interface_cast(t);
}

QVariant SpinButtonAccessible::currentValue() const {
    // The number as shown; while the text is no number, the spinner's.
    bool number = false;
    const int shown = lineEdit()->text().toInt(&number);
    if (number)
        return shown;
    return spinner_ ? spinner_->property("position") : QVariant();
}

void SpinButtonAccessible::setCurrentValue(const QVariant& value) {
    // As if typed: the field's rules see the text change.
    if (!lineEdit()->isReadOnly())
        lineEdit()->setText(QString::number(value.toInt()));
}

QVariant SpinButtonAccessible::maximumValue() const {
    return spinner_ ? spinner_->property("max") : QVariant();
}

QVariant SpinButtonAccessible::minimumValue() const {
    return spinner_ ? spinner_->property("min") : QVariant();
}

QVariant SpinButtonAccessible::minimumStepSize() const {
    return 1;
}

} // namespace vecernice
