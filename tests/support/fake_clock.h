// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "common/clock.h"
#include "common/datetime.h"

namespace vecernice::testing {

/// A clock that stands still until a test sets or advances it.
class FakeClock final : public Clock {
public:
    explicit FakeClock(TDateTime now = 0)
        : now_(now) {}
    [[nodiscard]] TDateTime Now() const override { return now_; }
    void Set(TDateTime now) { now_ = now; }
    void AdvanceSeconds(double seconds) { now_ += seconds / SecsPerDay; }

    /// A local civil moment, for readable tests.
    static TDateTime At(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                        int msec = 0) {
        return *EncodeDate(year, month, day) + *EncodeTime(hour, minute, second, msec);
    }

private:
    TDateTime now_;
};

} // namespace vecernice::testing
