// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "alarm/alarm_host.h"
#include "alarm/alarm_state.h"

#include <functional>
#include <string_view>

namespace vecernice {

inline constexpr std::string_view CancelQuestionText = "Opravdu chcete zrušit alarm?";
inline constexpr std::string_view CancelDoneText = "Alarm byl zrušen.";
inline constexpr std::string_view CancelCaption = "Zrušení alarmu";

/// Disarms the alarm and closes the warning dialog and the alarm-info window,
/// without a question or a confirmation.
void CancelAlarm(AlarmState& state, AlarmHost& host);

/// Asks "Opravdu chcete zrušit alarm?" and returns. Once the answer is Yes,
/// runs `cancelAskedAlarm`, which disarms the alarm that was armed when the
/// question was asked and returns true, or returns false when that alarm
/// fired or was replaced meanwhile; only a cancel is confirmed. On No nothing
/// changes. The countdown and alarm-info fields are left to the next tick.
void Zruitalarm1Click(AlarmHost& host, std::function<bool()> cancelAskedAlarm);

} // namespace vecernice
