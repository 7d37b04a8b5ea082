// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "editor/field_table.h"
#include "editor/numeric_field.h"

#include <QObject>

class QLineEdit;

namespace vecernice {

class UpDown;

/// One of the editor's seven numeric fields on the real widgets: a line edit
/// and its spinner. Wires the field's events to the editor's rules: a text
/// change runs the change rule, a spinner click runs the Changing and Click
/// rules around the move, and leaving minutes or seconds pads them.
class QtNumericField final : public QObject, public NumericField {
    Q_OBJECT

public:
    QtNumericField(FieldId id, QLineEdit* edit, UpDown* spinner, QObject* parent = nullptr);

    [[nodiscard]] std::string Text() const override;
    void SetText(const std::string& text) override;
    [[nodiscard]] int Position() const override;
    void SetPosition(int position) override;
    [[nodiscard]] int Min() const override;
    [[nodiscard]] int Max() const override;
    void SetMax(int max) override;
    void Focus() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const FieldId id_;
    QLineEdit* const edit_;
    UpDown* const spinner_;
};

} // namespace vecernice
