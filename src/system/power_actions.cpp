#include "system/power_actions.h"

#include <utility>

namespace vecernice {

PowerActions::PowerActions(PowerBackend& backend, std::function<void()> closeMainWindow)
    : backend_(backend)
    , closeMainWindow_(std::move(closeMainWindow)) {}

bool PowerActions::EnableShutdownPrivilege() {
    return backend_.ServiceReachable();
}

// The answers of the requests are ignored on purpose: nothing is reported or
// retried. Only a refused hibernation changes what happens next.

void PowerActions::LogOffUser() {
    (void)EnableShutdownPrivilege();
    closeMainWindow_();
    (void)backend_.TerminateOwnSession();
}

void PowerActions::EnterStandby() {
    (void)EnableShutdownPrivilege();
    (void)backend_.Suspend();
}

void PowerActions::RestartComputer() {
    (void)EnableShutdownPrivilege();
    closeMainWindow_();
    (void)backend_.Reboot();
}

void PowerActions::PowerOffComputer() {
    (void)EnableShutdownPrivilege();
    closeMainWindow_();
    (void)backend_.PowerOff();
}

void PowerActions::HibernateComputer() {
    if (!EnableShutdownPrivilege())
        return;
    closeMainWindow_();
    if (backend_.Hibernate() == PowerAnswer::Refused)
        (void)backend_.PowerOff();
}

} // namespace vecernice
