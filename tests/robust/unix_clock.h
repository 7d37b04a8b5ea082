// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "common/clock.h"
#include "common/datetime.h"

#include <cstdlib>
#include <ctime>
#include <string>

namespace vecernice::testing {

/// The computer's clock as a test sets it: Unix time in milliseconds, turned
/// into local civil time through the same C library conversion as SystemClock.
class UnixClock final : public Clock {
public:
    explicit UnixClock(long long unixMs)
        : unixMs_(unixMs) {}
    [[nodiscard]] TDateTime Now() const override {
        return FromUnixLocal(unixMs_ / 1000, static_cast<int>(unixMs_ % 1000));
    }
    void AdvanceMs(long long ms) { unixMs_ += ms; }
    [[nodiscard]] long long UnixMs() const { return unixMs_; }

private:
    long long unixMs_;
};

/// Unix seconds of a UTC moment.
inline long long UtcSeconds(int year, int month, int day, int hour, int minute, int second = 0) {
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    return static_cast<long long>(::timegm(&tm));
}

/// Puts the process into a time zone for its lifetime and back afterwards.
class TimeZone {
public:
    explicit TimeZone(const char* zone) {
        if (const char* old = std::getenv("TZ"))
            old_ = old;
        hadOld_ = std::getenv("TZ") != nullptr;
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    ~TimeZone() {
        if (hadOld_)
            ::setenv("TZ", old_.c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }
    TimeZone(const TimeZone&) = delete;
    TimeZone& operator=(const TimeZone&) = delete;

private:
    std::string old_;
    bool hadOld_ = false;
};

} // namespace vecernice::testing
