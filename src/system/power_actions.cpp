// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/power_actions.h"

#include <string>
#include <utility>

namespace vecernice {

PowerActions::PowerActions(PowerBackend& backend, SleepGuard& sleepLock, SaveFirst saveFirst,
                           ReportFailure reportFailure, Finished finished)
    : backend_(backend)
    , sleepLock_(sleepLock)
    , saveFirst_(std::move(saveFirst))
    , reportFailure_(std::move(reportFailure))
    , finished_(std::move(finished)) {}

template <typename Step>
auto PowerActions::WhileAlive(Step step) {
    return [alive = std::weak_ptr<const bool>(alive_), step = std::move(step)](auto&&... answer) {
        if (!alive.expired())
            step(answer...);
    };
}

void PowerActions::EnableShutdownPrivilege(std::function<void(bool)> done) {
    backend_.ServiceReachable(std::move(done));
}

void PowerActions::Make(Request request, std::function<void()> accepted) {
    // In the order of Request.
    static constexpr void (PowerBackend::*Requests[])(PowerReply) = {
        &PowerBackend::TerminateOwnSession, &PowerBackend::Suspend, &PowerBackend::Reboot,
        &PowerBackend::PowerOff, &PowerBackend::Hibernate};
    (backend_.*Requests[static_cast<int>(request)])(
        WhileAlive([this, request, accepted = std::move(accepted)](const PowerOutcome& outcome) {
            if (outcome.Answer == PowerAnswer::Accepted)
                accepted();
            else
                Refused(request, outcome);
        }));
}

void PowerActions::Refused(Request request, const PowerOutcome& outcome) {
    // A "no" never ends the program: it goes on as it was once the user has
    // seen why.
    reportFailure_(request, outcome, WhileAlive([this] { finished_(false); }));
}

void PowerActions::SaveThen(const Late& late, std::function<void()> request) {
    saveFirst_(WhileAlive([this, late, request = std::move(request)] {
        // Not carried out: the program goes on as after a refusal.
        if (late && late(WhileAlive([this] { finished_(false); })))
            return;
        request();
    }));
}

void PowerActions::SaveThenRequest(Request request, const Late& late) {
    EnableShutdownPrivilege(WhileAlive([this, request, late](bool) {
        SaveThen(late, [this, request] { Make(request, [this] { finished_(true); }); });
    }));
}

void PowerActions::LogOffUser() {
    SaveThenRequest(Request::LogOff, {});
}

void PowerActions::EnterStandby() {
    EnableShutdownPrivilege(WhileAlive([this](bool) {
        sleepLock_.KeepAwake(std::nullopt);
        Make(Request::Suspend, [this] { finished_(false); });
    }));
}

void PowerActions::RestartComputer() {
    SaveThenRequest(Request::Reboot, {});
}

void PowerActions::PowerOffComputer() {
    SaveThenRequest(Request::PowerOff, {});
}

void PowerActions::HibernateComputer() {
    Hibernate({});
}

void PowerActions::CarryOutForAlarm(Request request, const Late& late) {
    switch (request) {
    case Request::Suspend:
        EnterStandby();
        break;
    case Request::Hibernate:
        Hibernate(late);
        break;
    case Request::LogOff:
    case Request::Reboot:
    case Request::PowerOff:
        SaveThenRequest(request, late);
        break;
    }
}

void PowerActions::Hibernate(const Late& late) {
    EnableShutdownPrivilege(WhileAlive([this, late](bool found) {
        if (!found) {
            // Nothing to ask: told as the refusal it amounts to.
            Refused(Request::Hibernate,
                    PowerOutcome(PowerAnswer::NoAnswer, std::string(NoService)));
            return;
        }
        sleepLock_.KeepAwake(std::nullopt);
        SaveThen(late, [this] {
            // Power-off in every case: a hibernation refused or never answered
            // powers off instead, and only a failed power-off is reported.
            backend_.Hibernate(WhileAlive([this](const PowerOutcome& outcome) {
                if (outcome.Answer == PowerAnswer::Accepted)
                    finished_(true);
                else
                    Make(Request::PowerOff, [this] { finished_(true); });
            }));
        });
    }));
}

} // namespace vecernice
