// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "alarm/alarm_state.h"
#include "common/datetime.h"

namespace vecernice {

class AlarmSound;
class WarningSound;

/// Opens the sounds of an alarm and a warning due within a few seconds of
/// `now`, so that at their moment they only have to start; drops what was
/// opened for a sound no longer due so soon (cancelled, re-armed, replaced).
void PrepareSoundsAhead(const AlarmState& alarm, TDateTime now, AlarmSound& alarmSound,
                        WarningSound& warningSound);

} // namespace vecernice
