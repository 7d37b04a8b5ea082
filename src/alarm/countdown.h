// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "alarm/alarm_state.h"
#include "common/datetime.h"

#include <optional>
#include <string>

namespace vecernice {

/// The remaining time as whole days with the Czech form of "day" ("7 dnů, ",
/// "3 dny, ", "1 den, ") and the rest as H:mm:ss truncated to the second; no
/// day part below one day. A span at or below zero reads "0:00:00".
[[nodiscard]] std::string RemainingTimeText(TDateTime remaining);

/// The tray hint: the time left until AlarmTime while armed, else the idle hint.
[[nodiscard]] std::string CountdownText(const AlarmState& state, TDateTime now);

/// Whole milliseconds from `now` until CountdownText next reads differently
/// (at least 1); nothing while no alarm is armed or in its last second, when
/// only firing changes the text.
[[nodiscard]] std::optional<long long> MsUntilCountdownChanges(const AlarmState& state,
                                                               TDateTime now);

} // namespace vecernice
