// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "editor/field_table.h"
#include "editor/numeric_field.h"

#include <string>
#include <string_view>

namespace vecernice {

/// Edit1Change..Edit6Change: the position follows the typed number,
/// a sentinel wraps to the other end, a non-number (or nothing) is replaced by
/// the position in plain decimal. Other numbers stay as typed.
void AlarmFieldChanged(NumericField& field);

/// Edit8Change: the lead may stay empty; a number moves the spinner,
/// which wraps its own sentinels; a non-number is replaced by the position.
void LeadFieldChanged(NumericField& field);

/// The change rule of the field's table row: AlarmFieldChanged or
/// LeadFieldChanged.
void OnFieldChanged(FieldId id, NumericField& field);

/// UpDown1Changing..UpDown6Changing: focuses the field of a spinner
/// that has the handler. Returns whether the move may go on: always true.
[[nodiscard]] bool SpinnerChanging(FieldId id, NumericField& field);

/// After the spinner has moved on a click (UpDown1Click..UpDown5Click): a
/// sentinel position wraps, the field is rewritten in plain decimal (minutes
/// and seconds padded) and focused; UpDown6Click only focuses; UpDown7 has
/// no handler.
void SpinnerClicked(FieldId id, NumericField& field);

/// Edit2Exit, Edit3Exit: minutes and seconds are rewritten in plain
/// decimal and padded to two digits; other fields are left alone.
void FieldExited(FieldId id, NumericField& field);

/// "0" put in front of a text that is a number below 10 ("5" gives "05",
/// "-5" gives "0-5"); any other text unchanged.
[[nodiscard]] std::string PadTwoDigits(std::string_view text);

/// FormKeyPress: Enter (character 13) is swallowed and moves the
/// focus to the next control in the tab order; every other key is left alone.
[[nodiscard]] constexpr bool MovesFocusToNext(int character) {
    return character == 13;
}

} // namespace vecernice
