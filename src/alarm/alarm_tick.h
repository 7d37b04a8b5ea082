// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "alarm/alarm_host.h"
#include "alarm/alarm_info.h"
#include "alarm/alarm_state.h"
#include "common/clock.h"

#include <cstdint>
#include <optional>
#include <string>

namespace vecernice {

/// The warning dialog is due: what it shows and plays.
struct WarningDue {
    /// The warning line for the kind; nothing for an unknown kind, whose
    /// dialog keeps the line it had.
    std::optional<std::string> Line;
    /// The warning sound; empty: none, and no file left over from before.
    std::string SoundFile;
};

/// The alarm fired: what it carries out, fixed at the moment it fired.
struct FiredAlarm {
    std::int32_t EventKind = 0;
    std::string MessageText;
    std::string AlarmSound;
    TDateTime AlarmTime = 0;
};

/// What one tick found. The views show the countdown and the alarm-info
/// fields; at most one of Warning and Fired is set.
struct TickResult {
    std::string Countdown; ///< the tray hint and the warning dialog's countdown
    AlarmInfoFields Info;
    std::optional<WarningDue> Warning;
    std::optional<FiredAlarm> Fired;
};

/// The alarm tick: fires the armed alarm when it is due or else finds its
/// pending warning due, and tells the countdown. The alarm state changes
/// before anything is shown, so ticks that come while the warning dialog or a
/// box is open neither warn twice nor fire twice.
[[nodiscard]] TickResult Timer1Timer(AlarmState& state, const Clock& clock);

/// Carries out an alarm that fired: closes the warning dialog, plays the
/// alarm sound and then runs the kind's action. A power action found more
/// than a minute late (IsMissedPowerAction), also once the sound failure box
/// is dismissed, is told in the information box instead, with why. `host` and `clock` outlive the
/// continuation that box holds.
void CarryOutFiredAlarm(const FiredAlarm& fired, AlarmHost& host, const Clock& clock);

/// The moment at which the armed alarm next needs a tick: its warning while
/// that is pending, else the alarm itself; nothing while no alarm is armed.
[[nodiscard]] std::optional<TDateTime> NextDueMoment(const AlarmState& state);

/// How long from `now` until an extra tick is due, in whole milliseconds
/// rounded up: at the alarm's or its warning's moment, and without the
/// regular tick (`msUntilRegularTick` empty) also when the countdown next
/// changes. Nothing when the regular tick comes first or at the same time, or
/// nothing is due.
[[nodiscard]] std::optional<long long> MsUntilExtraTick(const AlarmState& state, TDateTime now,
                                                        std::optional<int> msUntilRegularTick);

} // namespace vecernice
