// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/accessibility/line_edit_accessible.h"

#include <QPointer>

namespace vecernice {

/// An edit with a spinner beside it, as a screen reader reads a spin button:
/// its text, and its number as a value that a step changes.
class SpinButtonAccessible final : public LineEditAccessible, public QAccessibleValueInterface {
public:
    SpinButtonAccessible(QLineEdit* edit, QObject* spinner);

    void* interface_cast(QAccessible::InterfaceType t) override;

    QVariant currentValue() const override;
    void setCurrentValue(const QVariant& value) override;
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override;

private:
    const QPointer<QObject> spinner_;
};

} // namespace vecernice
