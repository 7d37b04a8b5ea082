// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "system/power_backend.h"

#include <functional>
#include <string>

namespace vecernice {

/// The desktop's power managers on the session bus: where one runs, it and
/// not the system decides when an idle desktop session goes to sleep, and it
/// honours only its own kind of inhibition. Every method returns at once;
/// its callback runs later, on the caller's thread, at most once.
class DesktopPower {
public:
    /// The managers whose names are owned on the session bus.
    struct Managers {
        bool gnomeSession = false;    ///< org.gnome.SessionManager: GNOME
        bool powerManagement = false; ///< org.freedesktop.PowerManagement: KDE, XFCE
    };

    virtual ~DesktopPower() = default;

    /// Asks the session bus which managers run; none when there is no bus.
    virtual void FindManagers(std::function<void(Managers)> done) = 0;
    /// GNOME's inhibition of suspend alone, so that the screen still blanks.
    /// `appId` names the program for the desktop.
    virtual void InhibitGnomeSuspend(const std::string& appId, const std::string& why,
                                     LockReply done) = 0;
    /// The freedesktop power management inhibition, which KDE's and XFCE's
    /// power managers honour for their idle suspend.
    virtual void InhibitPowerManagement(const std::string& who, const std::string& why,
                                        LockReply done) = 0;
};

} // namespace vecernice
