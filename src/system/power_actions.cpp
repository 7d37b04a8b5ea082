// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/power_actions.h"

#include <array>
#include <utility>

namespace vecernice {

namespace {

/// The backend's operation for each request, in the order of PowerRequest.
constexpr std::array<void (PowerBackend::*)(PowerReply), 5> Requests = {
    &PowerBackend::TerminateOwnSession, &PowerBackend::Suspend, &PowerBackend::Reboot,
    &PowerBackend::PowerOff, &PowerBackend::Hibernate};
static_assert(Requests.size() == static_cast<std::size_t>(PowerRequest::Hibernate));

} // namespace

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

void PowerActions::CarryOut(const EventKindRow& kind, const Late& late) {
    if (kind.Request == PowerRequest::None)
        return;
    EnableShutdownPrivilege(WhileAlive([this, &kind, late](bool found) {
        if (kind.NeedsService && !found) {
            // Nothing to ask: told as the refusal it amounts to.
            Refused(kind, PowerOutcome(PowerAnswer::NoAnswer, PowerRefusal::NoService));
            return;
        }
        if (kind.Sleeps)
            sleepLock_.KeepAwake(std::nullopt);
        const auto request = [this, &kind] {
            Make(kind, [this, &kind] { finished_(kind.EndsProgram); });
        };
        if (!kind.SavesFirst) {
            request();
            return;
        }
        saveFirst_(WhileAlive([this, late, request] {
            // Not carried out: the program goes on as after a refusal.
            if (late && late(WhileAlive([this] { finished_(false); })))
                return;
            request();
        }));
    }));
}

void PowerActions::Make(const EventKindRow& kind, std::function<void()> accepted) {
    const auto operation = Requests[static_cast<std::size_t>(kind.Request) - 1];
    (backend_.*operation)(
        WhileAlive([this, &kind, accepted = std::move(accepted)](const PowerOutcome& outcome) {
            if (outcome.Answer == PowerAnswer::Accepted)
                accepted();
            else if (kind.FallsBackToPowerOff)
                // Power-off in every case: only the power-off's failure is told.
                Make(EventKindTable[aePowerOff], accepted);
            else
                Refused(kind, outcome);
        }));
}

void PowerActions::Refused(const EventKindRow& kind, const PowerOutcome& outcome) {
    // A "no" never ends the program: it goes on as it was once the user has
    // seen why.
    reportFailure_(kind, outcome, WhileAlive([this] { finished_(false); }));
}

} // namespace vecernice
