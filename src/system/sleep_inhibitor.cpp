// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/sleep_inhibitor.h"

#include <utility>

namespace vecernice {

SleepInhibitor::SleepInhibitor(PowerBackend& backend, std::string who)
    : backend_(backend)
    , who_(std::move(who)) {}

void SleepInhibitor::KeepAwake(const std::optional<std::string>& reason) {
    if (reason == reason_)
        return;
    lock_.reset();
    request_.reset();
    reason_ = reason;
    if (!reason)
        return;
    request_ = std::make_shared<const bool>(true);
    backend_.InhibitSleep(
        who_, *reason,
        [this, request = std::weak_ptr<const bool>(request_)](std::unique_ptr<SleepLock> lock) {
            // A stale answer's lock goes with the lambda's argument.
            if (!request.expired())
                lock_ = std::move(lock);
        });
}

} // namespace vecernice
