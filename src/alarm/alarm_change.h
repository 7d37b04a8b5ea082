// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace vecernice {

/// What changed the one alarm; each is complete when it is told.
enum class AlarmChange {
    Armed,     ///< a new alarm replaced whatever was armed
    Restored,  ///< the saved alarm was read back, armed or not
    Warned,    ///< the warning fell due and is no longer pending
    Fired,     ///< the alarm fell due and is disarmed
    Cancelled, ///< the user disarmed it
};

} // namespace vecernice
