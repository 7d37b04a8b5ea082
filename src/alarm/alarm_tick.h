// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "alarm/alarm_host.h"
#include "alarm/alarm_state.h"
#include "common/clock.h"

#include <optional>

namespace vecernice {

/// The 500 ms alarm tick: clock line, banner, then fires the armed alarm when
/// it is due or else shows its pending warning, then writes the tray hint and
/// the alarm-info fields. Never waits: ticks that come while the warning
/// dialog or a box is open neither warn twice nor fire twice. A power action
/// found more than a minute late (IsMissedPowerAction) is disarmed without a
/// sound and told in the information box instead of being carried out.
/// `clock` outlives the continuation that a sound failure box holds.
void Timer1Timer(AlarmState& state, AlarmHost& host, const Clock& clock);

/// The moment at which the armed alarm next needs a tick: its warning while
/// that is pending, else the alarm itself; nothing while no alarm is armed.
[[nodiscard]] std::optional<TDateTime> NextDueMoment(const AlarmState& state);

} // namespace vecernice
