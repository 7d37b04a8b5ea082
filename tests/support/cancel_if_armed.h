// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "alarm/alarm_cancel.h"
#include "alarm/alarm_host.h"
#include "alarm/alarm_state.h"

#include <functional>

namespace vecernice::testing {

/// What the program's "Ano" runs for a test that holds the alarm itself:
/// cancels `state` when it is still armed. Both outlive the function.
[[nodiscard]] inline std::function<bool()> CancelIfArmed(AlarmState& state, AlarmHost& host) {
    return [&state, &host] {
        if (!state.AlarmActive)
            return false;
        CancelAlarm(state, host);
        return true;
    };
}

} // namespace vecernice::testing
