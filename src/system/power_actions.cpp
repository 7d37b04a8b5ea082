// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/power_actions.h"

#include <utility>

namespace vecernice {

PowerActions::PowerActions(PowerBackend& backend, SleepInhibitor& sleepLock,
                           CloseMainWindow closeMainWindow, ReportFailure reportFailure,
                           std::function<void(bool)> finished)
    : backend_(backend)
    , sleepLock_(sleepLock)
    , closeMainWindow_(std::move(closeMainWindow))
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

void PowerActions::Make(Request request, std::function<void()> then) {
    // In the order of Request.
    static constexpr void (PowerBackend::*Requests[])(PowerReply) = {
        &PowerBackend::TerminateOwnSession, &PowerBackend::Suspend, &PowerBackend::Reboot,
        &PowerBackend::PowerOff, &PowerBackend::Hibernate};
    (backend_.*Requests[static_cast<int>(request)])(
        WhileAlive([this, request, then = std::move(then)](const PowerOutcome& outcome) {
            if (outcome.Answer == PowerAnswer::Accepted)
                then();
            else
                reportFailure_(request, outcome, WhileAlive(then));
        }));
}

void PowerActions::CloseThenRequest(Request request) {
    EnableShutdownPrivilege(WhileAlive([this, request](bool) {
        closeMainWindow_(
            WhileAlive([this, request] { Make(request, [this] { finished_(true); }); }));
    }));
}

void PowerActions::LogOffUser() {
    CloseThenRequest(Request::LogOff);
}

void PowerActions::EnterStandby() {
    EnableShutdownPrivilege(WhileAlive([this](bool) {
        sleepLock_.KeepAwake(std::nullopt);
        Make(Request::Suspend, [this] { finished_(false); });
    }));
}

void PowerActions::RestartComputer() {
    CloseThenRequest(Request::Reboot);
}

void PowerActions::PowerOffComputer() {
    CloseThenRequest(Request::PowerOff);
}

void PowerActions::HibernateComputer() {
    EnableShutdownPrivilege(WhileAlive([this](bool found) {
        if (!found) {
            finished_(false);
            return;
        }
        sleepLock_.KeepAwake(std::nullopt);
        closeMainWindow_(WhileAlive([this] {
            // Power-off in every case: a hibernation refused or never answered
            // powers off instead, and only a failed power-off is reported.
            backend_.Hibernate(WhileAlive([this](const PowerOutcome& outcome) {
                if (outcome.Answer == PowerAnswer::Accepted)
                    finished_(true);
                else
                    Make(Request::PowerOff, [this] { finished_(true); });
            }));
        }));
    }));
}

} // namespace vecernice
