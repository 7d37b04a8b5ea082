// SPDX-License-Identifier: GPL-3.0-or-later
#include "alarm/arming.h"

#include "common/numbers.h"

#include <array>
#include <optional>

namespace vecernice {

namespace {

constexpr std::array<ArmingRefusal, 6> Refusals = {{
    {1, "Špatně zadaný čas alarmu!", "Špatný čas alarmu"},
    {2, "Špatně zadané datum alarmu!", "Špatné datum alarmu"},
    {3, "Špatně zadané čas a datum alarmu!", "Špatné datum a čas alarmu"},
    {4, "Špatně zadaný čas upozornění na alarm!", "Špatně zadaný čas"},
    {5, "Špatně zadaný čas alarmu!", "Špatně zadaný čas"},
    {6, "Špatně zadaný čas upozornění na alarm!", "Špatně zadaný čas"},
}};

enum Refusal { BadTime = 1, BadDate = 2, NotANumber = 3, BadLead = 4, InPast = 5, LeadInPast = 6 };

struct FieldRule {
    const std::string& text;
    int low;
    int high;
};

/// Three fields checked in order: their numbers, or the refusal of the first
/// field that is not a whole number or lies outside its range.
struct FieldsCheck {
    std::array<int, 3> numbers{};
    int refusal = 0;
};

FieldsCheck CheckFields(const std::array<FieldRule, 3>& rules, int outOfRange) {
    FieldsCheck check;
    for (std::size_t i = 0; i < rules.size(); ++i) {
        const auto number = StrToInt(rules[i].text);
        if (!number)
            return {{}, NotANumber};
        if (*number < rules[i].low || *number > rules[i].high)
            return {{}, outOfRange};
        check.numbers[i] = *number;
    }
    return check;
}

bool MonthTooShort(int day, int month) {
    if (month == 2)
        return day > 29;
    return (month == 4 || month == 6 || month == 9 || month == 11) && day > 30;
}

/// The lead for N of the unit, or nothing for a number its unit does not take
/// (below 0 or above the unit's largest count) or a unit outside the list.
std::optional<TDateTime> LeadSpan(const std::string& text, int unit) {
    const auto n = StrToInt(text);
    const LeadUnitRow* row = RowOf(LeadUnitTable, unit);
    if (!n || !row || *n < 0 || *n > row->LargestCount)
        return std::nullopt;
    // The same encoding as a time of day "H:MM:SS"; arming keeps it below a day.
    const int seconds = *n * row->SecondsPerUnit;
    return EncodeTime(seconds / 3600, seconds / 60 % 60, seconds % 60);
}

} // namespace

ArmingRefusal ArmingRefusalFor(int number) {
    return Refusals.at(static_cast<std::size_t>(number - 1));
}

ArmingResult CheckArming(const ArmingFields& fields, const Clock& clock) {
    const bool atTime = IsAtClockTime(fields.ComboBox1);

    const FieldsCheck time = CheckFields(
        {{{fields.Edit1, 0, 23}, {fields.Edit2, 0, 59}, {fields.Edit3, 0, 59}}}, BadTime);
    if (time.refusal)
        return ArmingRefusalFor(time.refusal);
    const auto [hours, minutes, seconds] = time.numbers;
    const TDateTime timeOfDay = *EncodeTime(hours, minutes, seconds);

    ArmedAlarm alarm;
    alarm.AtTimeMode = atTime;
    if (atTime) {
        const FieldsCheck date = CheckFields(
            {{{fields.Edit4, 1, 31}, {fields.Edit5, 1, 12}, {fields.Edit6, 2004, 2100}}}, BadDate);
        if (date.refusal)
            return ArmingRefusalFor(date.refusal);
        const auto [day, month, year] = date.numbers;
        if (MonthTooShort(day, month))
            return ArmingRefusalFor(BadDate);
        // 29 February of a year that is not a leap year does not exist.
        const auto encoded = EncodeDate(year, month, day);
        if (!encoded)
            return ArmingRefusalFor(BadDate);
        alarm.AlarmTime = *encoded + timeOfDay;
    } else {
        alarm.AlarmTime = clock.Now() + timeOfDay;
    }

    if (fields.CheckBox2) {
        const auto lead = LeadSpan(fields.Edit8, fields.ComboBox3);
        if (!lead)
            return ArmingRefusalFor(BadLead);
        alarm.LeadTime = *lead;
    }

    if (atTime) {
        if (alarm.AlarmTime < clock.Now())
            return ArmingRefusalFor(InPast);
        if (alarm.AlarmTime - alarm.LeadTime < clock.Now())
            return ArmingRefusalFor(LeadInPast);
    } else if (alarm.LeadTime > timeOfDay) {
        return ArmingRefusalFor(LeadInPast);
    }

    alarm.EventKind = fields.ComboBox2;
    alarm.WarningPending = fields.CheckBox2;
    alarm.MessageText = fields.Edit7Enabled ? fields.Edit7 : std::string();
    alarm.AlarmSound = fields.CheckBox3 ? fields.Edit9 : std::string();
    alarm.WarningSound = fields.CheckBox4 ? fields.Edit10 : std::string();
    return alarm;
}

void CommitArming(AlarmState& state, const ArmedAlarm& alarm, const Clock& clock) {
    state.MessageText = alarm.MessageText;
    state.AtTimeMode = alarm.AtTimeMode;
    state.EventKind = alarm.EventKind;
    state.LeadTime = alarm.LeadTime;
    state.AlarmTime = alarm.AlarmTime;
    state.AlarmActive = true;
    state.WarningPending = alarm.WarningPending;
    state.AlarmSound = alarm.AlarmSound;
    state.WarningSound = alarm.WarningSound;
    state.ArmedAt = clock.Now();
}

} // namespace vecernice
