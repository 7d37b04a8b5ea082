// SPDX-License-Identifier: GPL-3.0-or-later
#include "alarm/countdown.h"

#include "alarm/vocabulary.h"
#include "common/numbers.h"

#include <cmath>

namespace vecernice {

namespace {

// Whole milliseconds first, as the clock text rounds them: a difference of
// two moments that should be exactly five days may come out a hair short.
long long WholeMs(TDateTime span) {
    return std::llround(span * static_cast<double>(MSecsPerDay));
}

} // namespace

std::string RemainingTimeText(TDateTime remaining) {
    const long long ms = WholeMs(remaining);
    if (ms <= 0)
        return TimeText(0);
    const long long days = ms / MSecsPerDay;
    const std::string clock = TimeText(static_cast<double>(ms % MSecsPerDay) / MSecsPerDay);
    if (days >= 5)
        return IntToStr(days) + " dnů, " + clock;
    if (days >= 2)
        return IntToStr(days) + " dny, " + clock;
    if (days == 1)
        return "1 den, " + clock;
    return clock;
}

std::string CountdownText(const AlarmState& state, TDateTime now) {
    if (!state.AlarmActive)
        return std::string(IdleHint);
    return RemainingTimeText(state.AlarmTime - now);
}

std::optional<long long> MsUntilCountdownChanges(const AlarmState& state, TDateTime now) {
    if (!state.AlarmActive)
        return std::nullopt;
    const long long ms = WholeMs(state.AlarmTime - now);
    // The last second reads 0:00:00 until the alarm fires.
    if (ms < 1000)
        return std::nullopt;
    // The seconds are truncated: 5000 ms still reads 0:00:05, 4999 ms 0:00:04.
    return ms % 1000 + 1;
}

} // namespace vecernice
