// SPDX-License-Identifier: GPL-3.0-or-later
#include "alarm/late_power_action.h"

#include "alarm/vocabulary.h"

#include <cmath>

namespace vecernice {

namespace {

std::string_view NounOf(std::int32_t kind) {
    const EventKindRow* row = EventKindOf(kind);
    return row ? row->Noun : std::string_view{};
}

std::string MomentText(TDateTime moment) {
    return DateText(moment) + ' ' + TimeText(moment);
}

} // namespace

bool IsPowerAction(std::int32_t kind) {
    const EventKindRow* row = EventKindOf(kind);
    return row && row->Request != PowerRequest::None;
}

bool IsMissedPowerAction(std::int32_t kind, TDateTime alarmTime, TDateTime now) {
    // In whole milliseconds: a day count near 50000 leaves the last bits of
    // a difference of seconds to rounding.
    return IsPowerAction(kind) && std::llround((now - alarmTime) * double(MSecsPerDay)) >
                                      std::llround(PowerActionGrace * double(MSecsPerDay));
}

std::string PowerActionSubject(std::int32_t kind) {
    std::string subject(NounOf(kind));
    // Every noun begins with an ASCII letter.
    if (!subject.empty() && subject[0] >= 'a' && subject[0] <= 'z')
        subject[0] = static_cast<char>(subject[0] - 'a' + 'A');
    return subject;
}

PowerNotice MissedActionNoticeFor(std::int32_t kind, TDateTime alarmTime, MissedBecause why) {
    const std::string_view tail =
        why == MissedBecause::NotRunning ? MissedActionTail : MissedActionAnsweredLateTail;
    return {PowerActionSubject(kind) + std::string(MissedActionPlanned) + MomentText(alarmTime) +
                std::string(tail),
            std::string(MissedActionCaption)};
}

std::optional<std::string> KeepAwakeReason(const AlarmState& state) {
    if (!state.AlarmActive || !IsPowerAction(state.EventKind))
        return std::nullopt;
    return std::string(KeepAwakePrefix) + std::string(NounOf(state.EventKind)) + " na " +
           MomentText(state.AlarmTime);
}

} // namespace vecernice
