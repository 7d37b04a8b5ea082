#include "alarm/countdown.h"

#include "alarm/vocabulary.h"
#include "common/numbers.h"

#include <cmath>

namespace vecernice {

std::string RemainingTimeText(TDateTime remaining) {
    // Whole milliseconds first, as the clock text rounds them: a difference of
    // two moments that should be exactly five days may come out a hair short.
    const long long ms = std::llround(remaining * static_cast<double>(MSecsPerDay));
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

} // namespace vecernice
