// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "system/power_backend.h"

#include <memory>
#include <optional>
#include <string>

namespace vecernice {

/// At most one lock against idle sleep, held with a reason while the program
/// needs the computer awake. Answers that come after the need has changed
/// are let go at once.
class SleepInhibitor final {
public:
    SleepInhibitor(PowerBackend& backend, std::string who);

    /// Holds a lock with this reason, replacing one with another reason;
    /// nothing: lets go. The same reason again changes nothing.
    void KeepAwake(const std::optional<std::string>& reason);

private:
    PowerBackend& backend_;
    const std::string who_;
    std::optional<std::string> reason_; // of the lock held or asked for
    std::unique_ptr<SleepLock> lock_;
    // The request in flight; replaced when the reason changes.
    std::shared_ptr<const bool> request_;
};

} // namespace vecernice
