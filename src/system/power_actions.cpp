// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/power_actions.h"

#include <utility>

namespace vecernice {

PowerActions::PowerActions(PowerBackend& backend, CloseMainWindow closeMainWindow,
                           std::function<void(bool)> finished)
    : backend_(backend)
    , closeMainWindow_(std::move(closeMainWindow))
    , finished_(std::move(finished)) {}

template <typename Step>
auto PowerActions::WhileAlive(Step step) {
    return [alive = std::weak_ptr<const bool>(alive_), step = std::move(step)](auto... answer) {
        if (!alive.expired())
            step(answer...);
    };
}

void PowerActions::EnableShutdownPrivilege(std::function<void(bool)> done) {
    backend_.ServiceReachable(std::move(done));
}

// The answers of the requests are ignored on purpose: nothing is reported or
// retried. Only a refused hibernation changes what happens next.

void PowerActions::CloseThenRequest(void (PowerBackend::*request)(PowerReply)) {
    EnableShutdownPrivilege(WhileAlive([this, request](bool) {
        closeMainWindow_(WhileAlive([this, request] {
            (backend_.*request)(WhileAlive([this](PowerAnswer) { finished_(true); }));
        }));
    }));
}

void PowerActions::LogOffUser() {
    CloseThenRequest(&PowerBackend::TerminateOwnSession);
}

void PowerActions::EnterStandby() {
    EnableShutdownPrivilege(WhileAlive(
        [this](bool) { backend_.Suspend(WhileAlive([this](PowerAnswer) { finished_(false); })); }));
}

void PowerActions::RestartComputer() {
    CloseThenRequest(&PowerBackend::Reboot);
}

void PowerActions::PowerOffComputer() {
    CloseThenRequest(&PowerBackend::PowerOff);
}

void PowerActions::HibernateComputer() {
    EnableShutdownPrivilege(WhileAlive([this](bool found) {
        if (!found) {
            finished_(false);
            return;
        }
        closeMainWindow_(WhileAlive([this] {
            backend_.Hibernate(WhileAlive([this](PowerAnswer answer) {
                if (answer != PowerAnswer::Refused) {
                    finished_(true);
                    return;
                }
                backend_.PowerOff(WhileAlive([this](PowerAnswer) { finished_(true); }));
            }));
        }));
    }));
}

} // namespace vecernice
