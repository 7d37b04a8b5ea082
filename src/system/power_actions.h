// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "system/power_backend.h"
#include "system/sleep_guard.h"

#include <functional>
#include <memory>
#include <string_view>

namespace vecernice {

/// The five power actions of the alarm and the tray menu: which steps run in
/// which order. The actions that end the program have it save first. A
/// request that the service refuses or never answers is reported, and the
/// program goes on once the report has been seen; a refused or unanswered
/// hibernation powers off instead. Each operation returns at once and goes on
/// from the backend's answers.
class PowerActions final {
public:
    /// Saves what the program keeps and calls `saved` once that is done,
    /// which may be later (a failed save is reported first); the request that
    /// follows waits for it and is still made by the running program.
    using SaveFirst = std::function<void(std::function<void()> saved)>;
    /// Called once per operation, after its last step, with whether the
    /// program is to end now: an action that ends it was accepted. The owner
    /// ends it only then, so that no request is cut off unanswered; otherwise
    /// the program goes on as it was before the operation.
    using Finished = std::function<void(bool programEnds)>;

    /// The D-Bus error of a power service that is not there.
    static constexpr std::string_view NoService = "org.freedesktop.DBus.Error.ServiceUnknown";

    /// The request that failed, as it was made.
    enum class Request { LogOff, Suspend, Reboot, PowerOff, Hibernate };
    /// Tells the user that `request` failed, and calls `seen` once they have
    /// seen it.
    using ReportFailure = std::function<void(Request request, const PowerOutcome& outcome,
                                             std::function<void()> seen)>;

    /// An alarm's action: whether it has become too late to be carried out,
    /// in which case it tells the user so and calls `seen` once they have
    /// seen it. Asked once the saving is over, which a box may hold up for
    /// hours.
    using Late = std::function<bool(std::function<void()> seen)>;

    /// `sleepLock`'s locks are let go before the program's own standby or
    /// hibernation, so that its own delay does not hold the request up.
    PowerActions(PowerBackend& backend, SleepGuard& sleepLock, SaveFirst saveFirst,
                 ReportFailure reportFailure, Finished finished);

    /// Whether the power service was found; plays the role of the privilege step.
    void EnableShutdownPrivilege(std::function<void(bool)> done);
    /// Privilege step, save, end the login session.
    void LogOffUser();
    /// Privilege step, let go of the sleep lock, suspend; the program goes on.
    void EnterStandby();
    /// Privilege step, save, restart.
    void RestartComputer();
    /// Privilege step, save, power off.
    void PowerOffComputer();
    /// Only when the service is found, else reported as not reachable: let go
    /// of the sleep lock, save, hibernate, and power off when the service
    /// refuses the hibernation or never answers.
    void HibernateComputer();
    /// The operation an alarm carries out for `request`. Those that save
    /// first ask `late` before their request; the five above are the
    /// user's commands, meant at the moment they are given.
    void CarryOutForAlarm(Request request, const Late& late);

private:
    void SaveThenRequest(Request request, const Late& late);
    void Hibernate(const Late& late);
    /// Saves, then runs `request` unless the action has become too late; then
    /// the operation ends once that has been seen.
    void SaveThen(const Late& late, std::function<void()> request);
    /// Makes the request; `accepted` runs when the service takes it.
    void Make(Request request, std::function<void()> accepted);
    /// Reports the refusal, then the operation ends with the program going on.
    void Refused(Request request, const PowerOutcome& outcome);
    /// The step as a callback that does nothing once this object is gone.
    template <typename Step>
    auto WhileAlive(Step step);

    PowerBackend& backend_;
    SleepGuard& sleepLock_;
    SaveFirst saveFirst_;
    ReportFailure reportFailure_;
    Finished finished_;
    std::shared_ptr<const bool> alive_ = std::make_shared<const bool>(true);
};

} // namespace vecernice
