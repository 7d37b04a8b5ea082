// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "alarm/alarm_state.h"
#include "alarm/vocabulary.h"
#include "common/datetime.h"

namespace vecernice::bench {

/// A message alarm armed an hour after `now`, its ten-minute warning still
/// pending: every tick checks it and writes its countdown, none fires.
inline AlarmState ArmedAnHourAhead(TDateTime now) {
    AlarmState state;
    state.AlarmActive = true;
    state.AtTimeMode = true;
    state.EventKind = aeMessage;
    state.MessageText = "Čaj!";
    state.ArmedAt = now;
    state.AlarmTime = now + 1.0 / HoursPerDay;
    state.LeadTime = 10.0 / 60.0 / HoursPerDay;
    state.WarningPending = true;
    return state;
}

} // namespace vecernice::bench
