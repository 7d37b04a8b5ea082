// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "../support/fake_clock.h"
#include "alarm/alarm_state.h"
#include "alarm/vocabulary.h"

#include <string>

namespace vecernice::testing {

/// Two clock-time alarms that differ in every saved field.
inline AlarmState SampleAlarmA() {
    AlarmState s;
    s.AlarmActive = true;
    s.AtTimeMode = true;
    s.WarningPending = true;
    s.EventKind = aeMessage;
    s.MessageText = "Dobré ráno, vstávej!";
    s.AlarmTime = FakeClock::At(2030, 1, 2, 6, 30);
    s.LeadTime = 10.0 / (24 * 60);
    s.ArmedAt = FakeClock::At(2030, 1, 1, 22, 15, 3);
    return s;
}

inline AlarmState SampleAlarmB() {
    AlarmState s;
    s.AlarmActive = true;
    s.AtTimeMode = true;
    s.WarningPending = false;
    s.EventKind = aePowerOff;
    s.AlarmSound = "/home/uživatel/Hudba/budík.mp3";
    s.WarningSound = "/home/uživatel/Hudba/\"pozor\".wav";
    s.AlarmTime = FakeClock::At(2031, 12, 31, 23, 59, 59);
    s.LeadTime = 1.0 / 24;
    s.ArmedAt = FakeClock::At(2031, 6, 1, 8, 0, 0);
    return s;
}

/// Another program's key, already in the file, that every save must keep.
inline const std::string ForeignStore =
    "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Jin\xfd program]\r\n"
    "\"Barva\"=\"modr\xe1\"\r\n\"Po\xe8\x65t\"=dword:0000002a\r\n\r\n";

/// True when the two states hold the same saved alarm.
inline bool SameAlarm(const AlarmState& a, const AlarmState& b) {
    return a.AlarmActive == b.AlarmActive && a.AtTimeMode == b.AtTimeMode &&
           a.WarningPending == b.WarningPending && a.EventKind == b.EventKind &&
           a.MessageText == b.MessageText && a.AlarmSound == b.AlarmSound &&
           a.WarningSound == b.WarningSound && a.AlarmTime == b.AlarmTime &&
           a.LeadTime == b.LeadTime && a.ArmedAt == b.ArmedAt;
}

} // namespace vecernice::testing
