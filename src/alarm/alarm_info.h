// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "alarm/alarm_state.h"

#include <string>

namespace vecernice {

/// The alarm-info window's "Za" (Edit1) and "Co" (Edit2) fields.
struct AlarmInfoFields {
    std::string Za;
    std::string Co;
};

/// While armed: the countdown as the tray shows it and the kind's list text
/// (empty for an unknown kind); else "Alarm není nastaven." twice.
[[nodiscard]] AlarmInfoFields AlarmInfoFieldsFor(const AlarmState& state,
                                                 const std::string& countdown);

} // namespace vecernice
