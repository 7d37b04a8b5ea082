// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "common/datetime.h"

namespace vecernice {

/// Where "now" comes from; passed in so that tests can set and advance it.
class Clock {
public:
    virtual ~Clock() = default;
    /// The current local moment, read afresh at every call.
    [[nodiscard]] virtual TDateTime Now() const = 0;
};

/// The computer's clock in the local time zone, to the millisecond.
class SystemClock final : public Clock {
public:
    [[nodiscard]] TDateTime Now() const override;
};

} // namespace vecernice
