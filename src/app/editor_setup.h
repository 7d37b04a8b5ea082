// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

#include <array>
#include <functional>
#include <initializer_list>
#include <utility>

class QComboBox;
class QLineEdit;
class QWidget;

namespace vecernice {

class QtNumericField;
class UpDown;

/// Fills the editor's drop-down lists (mode, event, lead unit, colour scheme)
/// from the core's tables and shows each one's designed item.
void FillEditorLists(QComboBox* mode, QComboBox* event, QComboBox* leadUnit, QComboBox* scheme);

/// The seven numeric fields, in the order of the field table, each from its
/// edit and spinner.
using FieldControls = std::array<std::pair<QLineEdit*, UpDown*>, 7>;
[[nodiscard]] std::array<QtNumericField*, 7> MakeNumericFields(const FieldControls& controls,
                                                               QObject* parent);

/// Enter in any of the watched controls moves the focus on, through
/// `focusNext`; the key goes no further then.
class EnterMovesFocus final : public QObject {
public:
    EnterMovesFocus(std::function<void()> focusNext, std::initializer_list<QWidget*> watched,
                    QObject* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const std::function<void()> focusNext_;
};

} // namespace vecernice
