// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/accessibility/spin_button.h"

#include <QAccessible>
#include <QLineEdit>

namespace vecernice {

namespace {

const char* const SpinnerProperty = "vecernice_spinner";

} // namespace

void ShowAsSpinButton(QLineEdit& edit, QObject& spinner) {
    edit.setProperty(SpinnerProperty, QVariant::fromValue(&spinner));
    // Qt makes an edit's interface as soon as the edit tells a change, even
    // with no reader there: the plain one made before goes.
    if (QAccessibleInterface* made = QAccessible::queryAccessibleInterface(&edit))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

QObject* SpinnerOf(const QLineEdit& edit) {
    return edit.property(SpinnerProperty).value<QObject*>();
}

void SpinButtonStepped(QLineEdit& edit) {
    bool number = false;
    const int value = edit.text().toInt(&number);
    QAccessibleValueChangeEvent event(&edit, number ? QVariant(value) : QVariant(edit.text()));
    QAccessible::updateAccessibility(&event);
}

} // namespace vecernice
