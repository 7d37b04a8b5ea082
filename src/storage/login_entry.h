// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace vecernice {

/// What starts the program when the user logs in while an alarm is saved, so
/// that the alarm comes back after a reboot. The desktop decides how.
class LoginEntry {
public:
    virtual ~LoginEntry() = default;
    /// Makes the entry follow the store: there while an alarm is saved, gone
    /// when none is. Failures are not told; the next save tries again.
    virtual void Follow(bool alarmSaved) = 0;
};

} // namespace vecernice
