// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/field_rules.h"

#include "common/numbers.h"

namespace vecernice {

void AlarmFieldChanged(NumericField& field) {
    // Each step re-reads the field: a text set by an earlier step has already
    // run this rule again, nested.
    bool parsed = true;
    if (!field.Text().empty()) {
        if (const auto number = StrToInt(field.Text()))
            field.SetPosition(*number);
        else
            parsed = false;
    }
    if (parsed) {
        if (const auto number = StrToInt(field.Text())) {
            if (*number == field.Max())
                field.SetText(IntToStr(field.Min() + 1));
        } else {
            parsed = false;
        }
    }
    if (parsed) {
        if (const auto number = StrToInt(field.Text())) {
            if (*number == field.Min())
                field.SetText(IntToStr(field.Max() - 1));
        } else {
            parsed = false;
        }
    }
    if (!parsed)
        field.SetText(IntToStr(field.Position()));
}

void LeadFieldChanged(NumericField& field) {
    const std::string text = field.Text();
    if (text.empty())
        return;
    const auto number = StrToInt(text);
    if (!number) {
        field.SetText(IntToStr(field.Position()));
        return;
    }
    field.SetPosition(*number);
    // The spinner has clamped the number; its ends are the sentinels.
    const int position = field.Position();
    if (position == field.Max())
        field.SetPosition(field.Min() + 1);
    else if (position == field.Min())
        field.SetPosition(field.Max() - 1);
}

void OnFieldChanged(FieldId id, NumericField& field) {
    switch (Row(id).OnChange) {
    case ChangeRule::AlarmField:
        AlarmFieldChanged(field);
        return;
    case ChangeRule::LeadField:
        LeadFieldChanged(field);
        return;
    }
}

bool SpinnerChanging(FieldId id, NumericField& field) {
    if (Row(id).FocusBeforeSpin)
        field.Focus();
    return true;
}

namespace {

void WrapPadFocus(const FieldRow& row, NumericField& field) {
    const int position = field.Position();
    if (position == row.SpinMax)
        field.SetPosition(row.UpperWrapsTo);
    else if (position == row.SpinMin)
        field.SetPosition(row.LowerWrapsTo);
    field.SetText(IntToStr(field.Position()));
    if (row.TwoDigits)
        field.SetText(PadTwoDigits(field.Text()));
    field.Focus();
}

} // namespace

void SpinnerClicked(FieldId id, NumericField& field) {
    const FieldRow& row = Row(id);
    switch (row.OnClick) {
    case ClickRule::WrapPadFocus:
        WrapPadFocus(row, field);
        return;
    case ClickRule::FocusOnly:
        field.Focus();
        return;
    case ClickRule::None:
        return;
    }
}

void FieldExited(FieldId id, NumericField& field) {
    if (!Row(id).TwoDigits)
        return;
    const auto number = StrToInt(field.Text());
    if (!number)
        return;
    field.SetText(IntToStr(*number));
    field.SetText(PadTwoDigits(field.Text()));
}

std::string PadTwoDigits(std::string_view text) {
    // Negative numbers get the "0" too: "0-5" is not a number, so the field's
    // change rule replaces it from the spinner, which "-5" has sent to its
    // lower end, and that end wraps to 59.
    const auto number = StrToInt(text);
    if (number && *number < 10)
        return std::string(1, '0').append(text);
    return std::string(text);
}

} // namespace vecernice
