// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "system/desktop_power.h"
#include "system/power_backend.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vecernice {

/// Keeps the computer from going to sleep on its own while the program needs
/// it awake, through what the desktop honours: GNOME's and the freedesktop
/// power management's inhibitions where those managers run, else the
/// system's own idle lock. Beside them a delay lock on sleep lets the program
/// hear of a sleep before it happens. Nothing held ever refuses a suspend
/// that the user or the program asks for. Answers that come after the need
/// changed are let go at once.
class SleepGuard final {
public:
    /// The names the desktops show: `who` for the system and the freedesktop
    /// manager, `appId` (the desktop entry's name) for GNOME.
    struct Names {
        std::string who;
        std::string appId;
    };

    /// The services outlive the guard.
    SleepGuard(PowerBackend& system, DesktopPower& desktop, Names names);

    /// Holds the locks with this reason, replacing those with another reason;
    /// nothing: lets all of them go. The same reason again changes nothing.
    void KeepAwake(const std::optional<std::string>& reason);
    /// The computer is about to sleep: the delay lock goes, so that the sleep
    /// is not held up.
    void GoingToSleep();
    /// The computer is back: the delay lock comes back while it is needed.
    void Woke();

private:
    void DelaySleep();

    PowerBackend& system_;
    DesktopPower& desktop_;
    const Names names_;
    std::optional<std::string> reason_; // of the locks held or asked for
    std::vector<std::unique_ptr<SleepLock>> idleLocks_;
    std::unique_ptr<SleepLock> delayLock_;
    // The requests in flight; an answer whose token is gone comes too late.
    std::shared_ptr<const bool> idleRequest_;
    std::shared_ptr<const bool> delayRequest_;
    bool sleeping_ = false;
};

} // namespace vecernice
