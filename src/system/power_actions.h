#pragma once

#include "system/power_backend.h"

#include <functional>

namespace vecernice {

/// The five power actions of the alarm and the tray menu: which steps run in
/// which order, and which failures are ignored (all of them, silently).
class PowerActions final {
public:
    /// `closeMainWindow` runs the main window's close handling (saving) and
    /// returns; the request that follows is still made by the running program.
    PowerActions(PowerBackend& backend, std::function<void()> closeMainWindow);

    /// True when the power service was found; plays the role of the privilege step.
    [[nodiscard]] bool EnableShutdownPrivilege();
    /// Privilege step, close the main window, end the login session.
    void LogOffUser();
    /// Privilege step, suspend; the main window stays open.
    void EnterStandby();
    /// Privilege step, close the main window, restart.
    void RestartComputer();
    /// Privilege step, close the main window, power off.
    void PowerOffComputer();
    /// Only when the service is found: close the main window, hibernate, and
    /// power off when the service refuses the hibernation.
    void HibernateComputer();

private:
    PowerBackend& backend_;
    std::function<void()> closeMainWindow_;
};

} // namespace vecernice
