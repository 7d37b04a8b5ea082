// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/sleep_guard.h"

#include <utility>

namespace vecernice {

SleepGuard::SleepGuard(PowerBackend& system, DesktopPower& desktop, Names names)
    : system_(system)
    , desktop_(desktop)
    , names_(std::move(names)) {}

void SleepGuard::KeepAwake(const std::optional<std::string>& reason) {
    if (reason == reason_)
        return;
    idleLocks_.clear();
    delayLock_.reset();
    idleRequest_.reset();
    delayRequest_.reset();
    reason_ = reason;
    if (!reason)
        return;

    idleRequest_ = std::make_shared<const bool>(true);
    const std::weak_ptr<const bool> request = idleRequest_;
    // Which managers run is asked anew at each need: a desktop may have come
    // or gone since.
    desktop_.FindManagers([this, request, why = *reason](DesktopPower::Managers managers) {
        if (request.expired())
            return;
        const auto keep = [this, request](std::unique_ptr<SleepLock> lock) {
            // A stale answer's lock goes with the lambda's argument.
            if (!request.expired() && lock)
                idleLocks_.push_back(std::move(lock));
        };
        if (managers.gnomeSession)
            desktop_.InhibitGnomeSuspend(names_.appId, why, keep);
        if (managers.powerManagement)
            desktop_.InhibitPowerManagement(names_.who, why, keep);
        // A desktop's manager decides idle sleep itself; the system's idle
        // action matters only where none runs (and some managers take the
        // system's idle lock as "keep the screen on").
        if (!managers.gnomeSession && !managers.powerManagement)
            system_.InhibitIdle(names_.who, why, keep);
    });
    if (!sleeping_)
        DelaySleep();
}

void SleepGuard::DelaySleep() {
    delayRequest_ = std::make_shared<const bool>(true);
    system_.DelaySleep(names_.who, *reason_,
                       [this, request = std::weak_ptr<const bool>(delayRequest_)](
                           std::unique_ptr<SleepLock> lock) {
                           if (!request.expired())
                               delayLock_ = std::move(lock);
                       });
}

void SleepGuard::GoingToSleep() {
    sleeping_ = true;
    delayLock_.reset();
    delayRequest_.reset();
}

void SleepGuard::Woke() {
    sleeping_ = false;
    if (reason_ && !delayRequest_)
        DelaySleep();
}

} // namespace vecernice
