// SPDX-License-Identifier: GPL-3.0-or-later
// Arming from arbitrary field texts, list indices and check states. An
// accepted arming always names a date and time that exist (read back from
// AlarmTime), lies ahead with its warning, and takes a lead of 0..23 hours;
// a refusal always carries one of the six messages, and one of the first
// three exactly when a field does not name a real time or date.
//
// Input lines: Edit1..Edit6, Edit8, ComboBox1, ComboBox2, ComboBox3,
// flags (CheckBox2, CheckBox3, CheckBox4, Edit7Enabled as '1' or '0'),
// seconds since 1 Jan 2004 for now, Edit7, Edit9, Edit10.
#include "../support/fake_clock.h"
#include "alarm/arming.h"
#include "common/numbers.h"
#include "fuzz_check.h"
#include "fuzz_lines.h"

#include <cmath>
#include <cstdint>
#include <optional>
#include <variant>

using namespace vecernice;
using vecernice::fuzz::FuzzLines;
using vecernice::testing::FakeClock;

namespace {

bool InRange(const std::string& text, int low, int high) {
    const auto n = StrToInt(text);
    return n && *n >= low && *n <= high;
}

/// Whether the fields name a real time of day and, for a clock-time alarm, a
/// real date within the years the editor offers.
bool FieldsNameRealMoment(const ArmingFields& f) {
    if (!InRange(f.Edit1, 0, 23) || !InRange(f.Edit2, 0, 59) || !InRange(f.Edit3, 0, 59))
        return false;
    if (f.ComboBox1 != amAtTime)
        return true;
    if (!InRange(f.Edit4, 1, 31) || !InRange(f.Edit5, 1, 12) || !InRange(f.Edit6, 2004, 2100))
        return false;
    return EncodeDate(*StrToInt(f.Edit6), *StrToInt(f.Edit5), *StrToInt(f.Edit4)).has_value();
}

void CheckAccepted(const ArmingFields& f, const ArmedAlarm& alarm, TDateTime now) {
    const int h = *StrToInt(f.Edit1), m = *StrToInt(f.Edit2), s = *StrToInt(f.Edit3);
    FUZZ_CHECK(alarm.AtTimeMode == (f.ComboBox1 == amAtTime));
    if (alarm.AtTimeMode) {
        const CivilDate date = DecodeDate(alarm.AlarmTime);
        const CivilTime time = DecodeTime(alarm.AlarmTime);
        FUZZ_CHECK(date.year == *StrToInt(f.Edit6) && date.month == *StrToInt(f.Edit5) &&
                   date.day == *StrToInt(f.Edit4));
        FUZZ_CHECK(time.hour == h && time.minute == m && time.second == s && time.msec == 0);
        FUZZ_CHECK(alarm.AlarmTime >= now);
        FUZZ_CHECK(alarm.AlarmTime - alarm.LeadTime >= now);
    } else {
        const TDateTime delay = *EncodeTime(h, m, s);
        FUZZ_CHECK(std::fabs(alarm.AlarmTime - now - delay) < 1e-6);
        FUZZ_CHECK(alarm.LeadTime <= delay);
    }
    FUZZ_CHECK(alarm.LeadTime >= 0 && alarm.LeadTime <= 23.0 / HoursPerDay + 1e-12);
    FUZZ_CHECK(alarm.WarningPending == f.CheckBox2);
    if (f.CheckBox2) {
        const int high = f.ComboBox3 == luHours ? 23 : 59;
        FUZZ_CHECK(f.ComboBox3 >= luSeconds && f.ComboBox3 <= luHours && InRange(f.Edit8, 0, high));
        const double unit = f.ComboBox3 == luHours ? 3600 : f.ComboBox3 == luMinutes ? 60 : 1;
        FUZZ_CHECK(std::fabs(alarm.LeadTime * SecsPerDay - *StrToInt(f.Edit8) * unit) < 1e-3);
    } else {
        FUZZ_CHECK(alarm.LeadTime == 0);
    }
    FUZZ_CHECK(alarm.EventKind == f.ComboBox2);
    FUZZ_CHECK(alarm.MessageText == (f.Edit7Enabled ? f.Edit7 : std::string()));
    FUZZ_CHECK(alarm.AlarmSound == (f.CheckBox3 ? f.Edit9 : std::string()));
    FUZZ_CHECK(alarm.WarningSound == (f.CheckBox4 ? f.Edit10 : std::string()));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const FuzzLines in(data, size);
    ArmingFields f;
    f.Edit1 = in.Line(0);
    f.Edit2 = in.Line(1);
    f.Edit3 = in.Line(2);
    f.Edit4 = in.Line(3);
    f.Edit5 = in.Line(4);
    f.Edit6 = in.Line(5);
    f.Edit8 = in.Line(6);
    f.ComboBox1 = static_cast<int>(in.Number(7) % 4);
    f.ComboBox2 = static_cast<int>(in.Number(8) % 8);
    f.ComboBox3 = static_cast<int>(in.Number(9) % 5);
    f.CheckBox2 = in.Flag(10, 0);
    f.CheckBox3 = in.Flag(10, 1);
    f.CheckBox4 = in.Flag(10, 2);
    f.Edit7Enabled = in.Flag(10, 3);
    f.Edit7 = in.Line(12);
    f.Edit9 = in.Line(13);
    f.Edit10 = in.Line(14);
    // Any moment of the years the editor offers, to the second.
    constexpr long long Span = 97LL * 366 * 86400;
    const long long offset = ((in.Number(11) % Span) + Span) % Span;
    const FakeClock clock(FakeClock::At(2004, 1, 1) + static_cast<double>(offset) / SecsPerDay);
    const TDateTime now = clock.Now();

    const ArmingResult result = CheckArming(f, clock);
    if (const auto* refusal = std::get_if<ArmingRefusal>(&result)) {
        FUZZ_CHECK(refusal->Number >= 1 && refusal->Number <= 6);
        FUZZ_CHECK(*refusal == ArmingRefusalFor(refusal->Number));
        FUZZ_CHECK((refusal->Number <= 3) == !FieldsNameRealMoment(f));
        return 0;
    }
    const auto& alarm = std::get<ArmedAlarm>(result);
    FUZZ_CHECK(FieldsNameRealMoment(f));
    CheckAccepted(f, alarm, now);

    AlarmState state;
    state.AlarmActive = false;
    CommitArming(state, alarm, clock);
    FUZZ_CHECK(state.AlarmActive && state.AlarmTime == alarm.AlarmTime &&
               state.LeadTime == alarm.LeadTime && state.ArmedAt == now &&
               state.EventKind == alarm.EventKind && state.MessageText == alarm.MessageText);
    return 0;
}
