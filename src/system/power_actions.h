// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "alarm/vocabulary.h"
#include "system/power_backend.h"
#include "system/sleep_guard.h"

#include <functional>
#include <memory>

namespace vecernice {

/// The power actions of the alarm and the tray menu: which steps run in
/// which order, as each event kind's row says. The actions that end the
/// program have it save first. A request that the service refuses or never
/// answers is reported, and the program goes on once the report has been
/// seen; a refused or unanswered hibernation powers off instead. Each
/// operation returns at once and goes on from the backend's answers.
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

    /// Tells the user that the action of `kind` failed, and calls `seen` once
    /// they have seen it.
    using ReportFailure = std::function<void(const EventKindRow& kind, const PowerOutcome& outcome,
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

    /// The action of `kind`, a row of EventKindTable with a request: the privilege step, the
    /// locks let go where the computer sleeps, the save where it ends the
    /// program, then the request. `late` is asked before a request that
    /// saves first; none for the user's own command, meant for now.
    void CarryOut(const EventKindRow& kind, const Late& late = {});

    /// Whether the power service was found; plays the role of the privilege step.
    void EnableShutdownPrivilege(std::function<void(bool)> done);
    /// The five operations, as the tray menu gives them.
    void LogOffUser() { CarryOut(EventKindTable[aeLogOff]); }
    void EnterStandby() { CarryOut(EventKindTable[aeStandby]); }
    void RestartComputer() { CarryOut(EventKindTable[aeRestart]); }
    void PowerOffComputer() { CarryOut(EventKindTable[aePowerOff]); }
    void HibernateComputer() { CarryOut(EventKindTable[aeHibernate]); }

private:
    /// Makes the request of `kind`; `accepted` runs when the service takes
    /// it. Refused, it falls back or is reported.
    void Make(const EventKindRow& kind, std::function<void()> accepted);
    /// Reports the refusal, then the operation ends with the program going on.
    void Refused(const EventKindRow& kind, const PowerOutcome& outcome);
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
