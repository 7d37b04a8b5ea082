#pragma once

#include "alarm/alarm_host.h"
#include "alarm/alarm_state.h"
#include "common/clock.h"

namespace vecernice {

/// The 500 ms alarm tick: clock line, banner, then fires the armed alarm when
/// it is due or else shows its pending warning, then writes the tray hint and
/// the alarm-info fields. Re-entrant: ticks nested in its modal calls neither
/// warn twice nor fire twice.
void Timer1Timer(AlarmState& state, AlarmHost& host, const Clock& clock);

} // namespace vecernice
