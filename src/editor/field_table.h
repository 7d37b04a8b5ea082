// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "alarm/vocabulary.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace vecernice {

/// The seven numeric fields of the alarm editor, in table order.
enum class FieldId {
    Edit1, ///< hours
    Edit2, ///< minutes
    Edit3, ///< seconds
    Edit4, ///< day
    Edit5, ///< month
    Edit6, ///< year
    Edit8, ///< warning lead number
};

/// What a text change of the field runs.
enum class ChangeRule {
    AlarmField, ///< wraps sentinels, refills a non-number with the position
    LeadField,  ///< may stay empty; wraps through the spinner's position
};

/// What the spinner runs after it has moved on a click.
enum class ClickRule {
    WrapPadFocus, ///< wraps a sentinel, rewrites the field, pads, focuses
    FocusOnly,    ///< only moves the focus to the field
    None,         ///< no handler: the click reaches the rules through the field
};

/// One row of the field table. The lead field's row holds its range for the
/// designed unit "sekund", from the lead-unit table; choosing a unit sets the
/// spinner's Max from that table ("hodin" lowers it to 24).
struct FieldRow {
    FieldId Id;
    std::string_view EditName;    ///< name of the edit control
    std::string_view SpinnerName; ///< name of the spinner control
    int SpinMin;                  ///< spinner range, the valid range plus one sentinel each side
    int SpinMax;
    int ValidMin; ///< valid range
    int ValidMax;
    std::string_view InitialText;
    int InitialPosition;
    int UpperWrapsTo;     ///< what SpinMax turns into
    int LowerWrapsTo;     ///< what SpinMin turns into
    bool TwoDigits;       ///< shown with a leading zero below 10
    ChangeRule OnChange;  ///< rule run when the text changes
    ClickRule OnClick;    ///< rule run after a spinner click has moved
    bool FocusBeforeSpin; ///< the spinner focuses its field before it moves
};

/// The lead field's range before any unit is chosen: the designed unit's.
inline constexpr int LeadSpinMax = LeadUnitTable[DesignLeadUnit].SpinnerMax;
inline constexpr int LeadValidMax = LeadUnitTable[DesignLeadUnit].LargestCount;

// clang-format off
inline constexpr std::array<FieldRow, 7> FieldTable = {{
    // id             edit     spinner    spin range   valid      initial       wraps     2dig   change                  click                   focus
    {FieldId::Edit1, "Edit1", "UpDown1", -1,   24,   0,    23,   "0",    0,    0,    23,   false, ChangeRule::AlarmField, ClickRule::WrapPadFocus, true},
    {FieldId::Edit2, "Edit2", "UpDown2", -1,   60,   0,    59,   "0",    0,    0,    59,   true,  ChangeRule::AlarmField, ClickRule::WrapPadFocus, true},
    {FieldId::Edit3, "Edit3", "UpDown3", -1,   60,   0,    59,   "0",    0,    0,    59,   true,  ChangeRule::AlarmField, ClickRule::WrapPadFocus, true},
    {FieldId::Edit4, "Edit4", "UpDown4", 0,    32,   1,    31,   "1",    1,    1,    31,   false, ChangeRule::AlarmField, ClickRule::WrapPadFocus, true},
    {FieldId::Edit5, "Edit5", "UpDown5", 0,    13,   1,    12,   "1",    1,    1,    12,   false, ChangeRule::AlarmField, ClickRule::WrapPadFocus, true},
    {FieldId::Edit6, "Edit6", "UpDown6", 2003, 2101, 2004, 2100, "2003", 2003, 2004, 2100, false, ChangeRule::AlarmField, ClickRule::FocusOnly,    true},
    {FieldId::Edit8, "Edit8", "UpDown7", -1, LeadSpinMax, 0, LeadValidMax, "0",  0,    0, LeadValidMax, false, ChangeRule::LeadField,  ClickRule::None,         false},
}};
// clang-format on

/// The table row of a field.
[[nodiscard]] constexpr const FieldRow& Row(FieldId id) {
    return FieldTable[static_cast<std::size_t>(id)];
}

} // namespace vecernice
