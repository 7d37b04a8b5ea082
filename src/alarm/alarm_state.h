// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "common/datetime.h"

#include <cstdint>
#include <string>

namespace vecernice {

/// The one alarm the program holds. Plain fields, written and read directly by
/// arming, the tick, cancelling, restoring and saving. Texts are UTF-8.
struct AlarmState {
    std::string MessageText;     ///< what a message alarm shows
    std::string AlarmSound;      ///< sound file played when the alarm fires; empty: none
    std::string WarningSound;    ///< sound file played with the warning; empty: none
    TDateTime AlarmTime = 0;     ///< when the alarm fires
    TDateTime LeadTime = 0;      ///< how long before AlarmTime the warning shows
    TDateTime ArmedAt = 0;       ///< when the alarm was armed; only saved, never decides
    std::int32_t EventKind = 0;  ///< a TAlarmEvent; a restored value may lie outside 0..5
    bool AtTimeMode = false;     ///< armed for a clock time (saved on close) or as a delay
    bool AlarmActive = false;    ///< an alarm is armed
    bool WarningPending = false; ///< the armed alarm still has its warning to show
};

} // namespace vecernice
