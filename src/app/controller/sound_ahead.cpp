// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/controller/sound_ahead.h"

#include "app/text.h"
#include "system/alarm_sound.h"
#include "system/warning_sound.h"

namespace vecernice {

namespace {

// Enough for the slowest file to load, GStreamer's first start aside; the
// tick comes at least once a second this close to a moment.
constexpr double AheadMs = 5000;

} // namespace

void PrepareSoundsAhead(const AlarmState& alarm, TDateTime now, AlarmSound& alarmSound,
                        WarningSound& warningSound) {
    const auto soon = [now](TDateTime moment) { return (moment - now) * MSecsPerDay <= AheadMs; };
    QString alarmFile;
    QString warningFile;
    if (alarm.AlarmActive) {
        if (!alarm.AlarmSound.empty() && soon(alarm.AlarmTime))
            alarmFile = ToQString(alarm.AlarmSound);
        if (alarm.WarningPending && !alarm.WarningSound.empty() &&
            soon(alarm.AlarmTime - alarm.LeadTime))
            warningFile = ToQString(alarm.WarningSound);
    }
    alarmSound.Prepare(alarmFile);
    warningSound.Prepare(warningFile);
}

} // namespace vecernice
