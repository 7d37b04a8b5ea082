// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/editor_setup.h"

#include "app/qt_numeric_field.h"
#include "app/text.h"

#include "alarm/vocabulary.h"
#include "editor/field_rules.h"
#include "editor/field_table.h"
#include "storage/colour_scheme.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QWidget>

namespace vecernice {
namespace {

// Appends one item per table row, so an item's index is its row's position in the table. That
// holds only for a list that starts empty, and reordering a table changes what a stored index
// means.
template <typename Table>
void FillList(QComboBox* list, const Table& table, int designedItem) {
    for (const auto& row : table)
        list->addItem(ToQString(row.Caption));
    // Set once the rows are in, because a combo box without items has no valid index to select.
    list->setCurrentIndex(designedItem);
}

} // namespace

void FillEditorLists(QComboBox* mode, QComboBox* event, QComboBox* leadUnit, QComboBox* scheme) {
    FillList(mode, AlarmModeTable, DesignMode);
    FillList(event, EventKindTable, DesignEvent);
    FillList(leadUnit, LeadUnitTable, DesignLeadUnit);
    FillList(scheme, ColourSchemeTable, DesignScheme);
}

// Position i joins three things: the id in FieldTable[i], the edit and the spinner in controls[i].
// Two swapped pairs would compile and give each control the other's id.
std::array<QtNumericField*, 7> MakeNumericFields(const FieldControls& controls, QObject* parent) {
    std::array<QtNumericField*, 7> fields{};
    for (std::size_t i = 0; i < controls.size(); ++i)
        fields[i] =
            new QtNumericField(FieldTable[i].Id, controls[i].first, controls[i].second, parent);
    return fields;
}

EnterMovesFocus::EnterMovesFocus(std::function<void()> focusNext,
                                 std::initializer_list<QWidget*> watched, QObject* parent)
    : QObject(parent)
    , focusNext_(std::move(focusNext)) {
    for (QWidget* w : watched)
        w->installEventFilter(this);
}

// Qt reports the main key as Key_Return and the keypad's as Key_Enter, so both are tested.
// Returning true stops the event before the control sees it; everything else takes the base
// class's path.
bool EnterMovesFocus::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (enter && MovesFocusToNext('\r')) {
            focusNext_();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace vecernice
