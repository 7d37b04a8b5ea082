// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "alarm/alarm_host.h"
#include "alarm/alarm_state.h"

namespace vecernice {

/// Writes the alarm-info fields: the tray hint as last written and the kind's
/// list text while armed (empty for an unknown kind), else "Alarm není nastaven." twice.
void WriteAlarmInfoFields(const AlarmState& state, AlarmHost& host);

/// The tray icon's click: fills the alarm-info fields, then shows the window.
void ikonaClick(const AlarmState& state, AlarmHost& host);

} // namespace vecernice
