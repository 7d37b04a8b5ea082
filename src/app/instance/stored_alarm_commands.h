// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "common/clock.h"
#include "common/paths.h"
#include "storage/alarm_store.h"

#include <string>

namespace vecernice {

/// --status while no program runs: the saved alarm, as a start would restore
/// it, in the words of the alarm-info window.
[[nodiscard]] std::string StoredAlarmStatus(const ProgramPlaces& places, const Clock& clock);

/// What --cancel did while no program runs.
struct StoredCancel {
    bool cancelled = false; ///< a saved alarm was disarmed
    std::string failure;    ///< why the store could not be written, or empty
};

/// --cancel while no program runs: disarms the saved alarm that a start would
/// restore, and the login entry goes with it.
[[nodiscard]] StoredCancel CancelStoredAlarm(const ProgramPlaces& places, const Clock& clock,
                                             StoreBackends store);

} // namespace vecernice
