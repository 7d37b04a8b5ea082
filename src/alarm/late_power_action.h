// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "alarm/alarm_state.h"
#include "common/datetime.h"

#include <cstdint>
#include <optional>
#include <string>

namespace vecernice {

/// How long after its moment a power action may still be carried out. Later
/// than that the computer slept or the program was stopped, and the action
/// belongs to a moment that has passed: someone may be at the computer again.
inline constexpr TDateTime PowerActionGrace = 60.0 / SecsPerDay;

/// True for the kinds that log off, suspend, restart, power off or hibernate.
[[nodiscard]] bool IsPowerAction(std::int32_t kind);

/// True when a power action due at `alarmTime` is found at `now`, more than
/// PowerActionGrace after its moment: it is not to be carried out. Never for
/// a message, which is still worth seeing late.
[[nodiscard]] bool IsMissedPowerAction(std::int32_t kind, TDateTime alarmTime, TDateTime now);

/// A box about a power action: its text and caption.
struct PowerNotice {
    std::string Text;
    std::string Caption;
};
/// Why a power action was found too late.
enum class MissedBecause {
    NotRunning,   ///< found late at its moment: the computer slept or the program was stopped
    AnsweredLate, ///< a box that came before it was answered after the grace
};

/// The box that tells which power action was missed, when it was due and why.
[[nodiscard]] PowerNotice MissedActionNoticeFor(std::int32_t kind, TDateTime alarmTime,
                                                MissedBecause why);

/// Why the computer is kept awake: while a power action is armed, the action
/// and its moment; nothing while nothing or a message is armed.
[[nodiscard]] std::optional<std::string> KeepAwakeReason(const AlarmState& state);

/// The power action as the subject of a sentence, capitalised ("Vypnutí
/// počítače"); empty for a kind that is not a power action.
[[nodiscard]] std::string PowerActionSubject(std::int32_t kind);

} // namespace vecernice
