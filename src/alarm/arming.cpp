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

/// A field checked in its turn: either its number or the refusal it causes.
struct FieldCheck {
    std::optional<int> value;
    int refusal = 0;
};

FieldCheck CheckField(const std::string& text, int low, int high, int outOfRange) {
    const auto number = StrToInt(text);
    if (!number)
        return {std::nullopt, NotANumber};
    if (*number < low || *number > high)
        return {std::nullopt, outOfRange};
    return {*number, 0};
}

bool MonthTooShort(int day, int month) {
    if (month == 2)
        return day > 29;
    return (month == 4 || month == 6 || month == 9 || month == 11) && day > 30;
}

/// The lead for N of the unit, or nothing for a number its unit does not take.
std::optional<TDateTime> LeadSpan(const std::string& text, int unit) {
    const auto n = StrToInt(text);
    if (!n)
        return std::nullopt;
    switch (unit) {
    case luSeconds:
        return EncodeTime(0, 0, *n);
    case luMinutes:
        return EncodeTime(0, *n, 0);
    case luHours:
        return EncodeTime(*n, 0, 0);
    default:
        return std::nullopt;
    }
}

} // namespace

ArmingRefusal ArmingRefusalFor(int number) {
    return Refusals.at(static_cast<std::size_t>(number - 1));
}

ArmingResult CheckArming(const ArmingFields& fields, const Clock& clock) {
    const bool atTime = fields.ComboBox1 == amAtTime;

    const FieldCheck hours = CheckField(fields.Edit1, 0, 23, BadTime);
    if (!hours.value)
        return ArmingRefusalFor(hours.refusal);
    const FieldCheck minutes = CheckField(fields.Edit2, 0, 59, BadTime);
    if (!minutes.value)
        return ArmingRefusalFor(minutes.refusal);
    const FieldCheck seconds = CheckField(fields.Edit3, 0, 59, BadTime);
    if (!seconds.value)
        return ArmingRefusalFor(seconds.refusal);
    const TDateTime timeOfDay = *EncodeTime(*hours.value, *minutes.value, *seconds.value);

    ArmedAlarm alarm;
    alarm.AtTimeMode = atTime;
    if (atTime) {
        const FieldCheck day = CheckField(fields.Edit4, 1, 31, BadDate);
        if (!day.value)
            return ArmingRefusalFor(day.refusal);
        const FieldCheck month = CheckField(fields.Edit5, 1, 12, BadDate);
        if (!month.value)
            return ArmingRefusalFor(month.refusal);
        const FieldCheck year = CheckField(fields.Edit6, 2004, 2100, BadDate);
        if (!year.value)
            return ArmingRefusalFor(year.refusal);
        if (MonthTooShort(*day.value, *month.value))
            return ArmingRefusalFor(BadDate);
        // 29 February of a year that is not a leap year does not exist.
        const auto date = EncodeDate(*year.value, *month.value, *day.value);
        if (!date)
            return ArmingRefusalFor(BadDate);
        alarm.AlarmTime = *date + timeOfDay;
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
