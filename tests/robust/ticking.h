// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "../support/fake_clock.h"
#include "alarm/alarm_tick.h"
#include "alarm/arming.h"
#include "recording_host.h"
#include "unix_clock.h"

#include <string>
#include <variant>

#include <gtest/gtest.h>

namespace vecernice::testing {

/// The editor's fields for an alarm at a clock time, optionally with a
/// warning `leadMinutes` before it.
inline ArmingFields ClockTimeFields(int year, int month, int day, int hour, int minute,
                                    int leadMinutes = -1, int kind = aeMessage) {
    ArmingFields f;
    f.Edit1 = std::to_string(hour);
    f.Edit2 = std::to_string(minute);
    f.Edit3 = "0";
    f.Edit4 = std::to_string(day);
    f.Edit5 = std::to_string(month);
    f.Edit6 = std::to_string(year);
    f.ComboBox1 = amAtTime;
    f.ComboBox2 = kind;
    f.Edit7 = "Budíček";
    f.CheckBox2 = leadMinutes >= 0;
    f.Edit8 = std::to_string(leadMinutes);
    f.ComboBox3 = luMinutes;
    return f;
}

/// The editor's fields for an alarm after a delay of h:m:s.
inline ArmingFields DelayFields(int hours, int minutes, int seconds, int leadSeconds = -1) {
    ArmingFields f = ClockTimeFields(2004, 1, 1, hours, minutes, -1);
    f.Edit3 = std::to_string(seconds);
    f.ComboBox1 = amAfterDelay;
    f.CheckBox2 = leadSeconds >= 0;
    f.Edit8 = std::to_string(leadSeconds);
    f.ComboBox3 = luSeconds;
    return f;
}

/// Arms from the fields as BitBtn1Click does; fails the test on a refusal.
inline void Arm(AlarmState& state, const ArmingFields& fields, const Clock& clock) {
    const ArmingResult result = CheckArming(fields, clock);
    const auto* alarm = std::get_if<ArmedAlarm>(&result);
    ASSERT_NE(alarm, nullptr) << "refused with message " << std::get<ArmingRefusal>(result).Number;
    CommitArming(state, *alarm, clock);
}

/// One tick, applied as the program applies it.
inline void RunTick(AlarmState& state, RecordingHost& host, const Clock& clock) {
    host.Apply(Timer1Timer(state, clock));
}

/// Ticks every `stepMs` for `totalMs` of clock time. Each moment is counted
/// from the start, as a real clock reads it, so that no rounding builds up.
inline void TickFor(AlarmState& state, RecordingHost& host, FakeClock& clock, long long totalMs,
                    long long stepMs = 500) {
    const TDateTime start = clock.Now();
    for (long long done = stepMs; done <= totalMs; done += stepMs) {
        clock.Set(start + static_cast<double>(done) / MSecsPerDay);
        RunTick(state, host, clock);
    }
}

} // namespace vecernice::testing
