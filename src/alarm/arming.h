// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "alarm/alarm_state.h"
#include "alarm/vocabulary.h"
#include "common/clock.h"
#include "common/datetime.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace vecernice {

/// What the editor holds when "Aktivovat" is pressed, named after its controls.
struct ArmingFields {
    std::string Edit1;         ///< hours
    std::string Edit2;         ///< minutes
    std::string Edit3;         ///< seconds
    std::string Edit4;         ///< day (read in mode amAtTime only)
    std::string Edit5;         ///< month (amAtTime only)
    std::string Edit6;         ///< year (amAtTime only)
    int ComboBox1 = amAtTime;  ///< selected TAlarmMode
    int ComboBox2 = aeMessage; ///< selected TAlarmEvent
    std::string Edit7;         ///< message text
    bool Edit7Enabled = true;  ///< the message is taken only while its field is enabled
    bool CheckBox2 = false;    ///< warn before the alarm
    std::string Edit8;         ///< lead number (read only with CheckBox2)
    int ComboBox3 = luSeconds; ///< selected TLeadUnit
    bool CheckBox3 = false;    ///< play an alarm sound
    std::string Edit9;         ///< alarm sound file
    bool CheckBox4 = false;    ///< play a warning sound
    std::string Edit10;        ///< warning sound file
};

/// Why arming refused: the number of the message, its text and caption, shown
/// in a modal warning box owned by the main window.
struct ArmingRefusal {
    int Number = 0;
    std::string_view Text;
    std::string_view Caption;

    friend bool operator==(const ArmingRefusal&, const ArmingRefusal&) = default;
};

/// The refusal with message number 1..6.
[[nodiscard]] ArmingRefusal ArmingRefusalFor(int number);

/// The values an accepted arming writes into the alarm state.
struct ArmedAlarm {
    bool AtTimeMode = false;
    std::int32_t EventKind = aeMessage;
    TDateTime LeadTime = 0;
    TDateTime AlarmTime = 0;
    bool WarningPending = false;
    std::string MessageText;
    std::string AlarmSound;
    std::string WarningSound;
};

using ArmingResult = std::variant<ArmingRefusal, ArmedAlarm>;

/// Checks the editor's fields in order and either refuses with the first fault
/// or computes the alarm. Reads now from the clock where the check needs it;
/// changes nothing.
[[nodiscard]] ArmingResult CheckArming(const ArmingFields& fields, const Clock& clock);

/// Writes an accepted alarm into the state, replacing any armed alarm; ArmedAt
/// is now, read last. The caller then shows Zruitalarm1, sets Obnovit1 and
/// hides the main window.
void CommitArming(AlarmState& state, const ArmedAlarm& alarm, const Clock& clock);

} // namespace vecernice
