// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "system/power_backend.h"

#include <functional>
#include <memory>

namespace vecernice {

/// The five power actions of the alarm and the tray menu: which steps run in
/// which order, and which failures are ignored (all of them, silently). Each
/// operation returns at once and goes on from the backend's answers.
class PowerActions final {
public:
    /// `closeMainWindow` runs the main window's close handling (saving) and
    /// calls its argument once that is done, which may be later (a failed save
    /// is reported first); the request that follows waits for it and is still
    /// made by the running program.
    /// `finished` is called once per operation, after its last step, with
    /// whether that operation closed the main window: the owner ends the
    /// program only then, so that no request is cut off unanswered.
    using CloseMainWindow = std::function<void(std::function<void()> closed)>;

    PowerActions(PowerBackend& backend, CloseMainWindow closeMainWindow,
                 std::function<void(bool mainWindowClosed)> finished);

    /// Whether the power service was found; plays the role of the privilege step.
    void EnableShutdownPrivilege(std::function<void(bool)> done);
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
    void CloseThenRequest(void (PowerBackend::*request)(PowerReply));
    /// The step as a callback that does nothing once this object is gone.
    template <typename Step>
    auto WhileAlive(Step step);

    PowerBackend& backend_;
    CloseMainWindow closeMainWindow_;
    std::function<void(bool)> finished_;
    std::shared_ptr<const bool> alive_ = std::make_shared<const bool>(true);
};

} // namespace vecernice
