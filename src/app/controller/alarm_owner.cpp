// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/controller/alarm_owner.h"

#include "alarm/alarm_cancel.h"
#include "alarm/arming.h"
#include "storage/saved_alarm.h"

namespace vecernice {

// Changes the shared alarm state through the alarm functions, then emits changed, so directly
// connected slots read the finished state. Arm, and a Restore that leaves the alarm active, raise
// the arming number. Cancel compares it with its caller's.
AlarmOwner::AlarmOwner(AlarmState& alarm, const Clock& clock, QObject* parent)
    : QObject(parent)
    , alarm_(alarm)
    , clock_(clock) {
    alarm_.AlarmTime = clock_.Now();
}

void AlarmOwner::Arm(const ArmedAlarm& armed, bool recordMoment) {
    // Read before the commit, which may overwrite ArmedAt.
    const TDateTime armedBefore = alarm_.ArmedAt;
    CommitArming(alarm_, armed, clock_);
    if (!recordMoment)
        alarm_.ArmedAt = armedBefore;
    ++arming_;
    Q_EMIT changed(Change::Armed);
}

void AlarmOwner::Restore(const std::string& folder, const std::string& userName) {
    (void)RestoreAlarm(alarm_, folder, userName, clock_);
    if (alarm_.AlarmActive)
        ++arming_;
    Q_EMIT changed(Change::Restored);
}

TickResult AlarmOwner::Tick() {
    TickResult result = Timer1Timer(alarm_, clock_);
    // At most one signal per tick; firing wins over a warning.
    if (result.Fired)
        Q_EMIT changed(Change::Fired);
    else if (result.Warning)
        Q_EMIT changed(Change::Warned);
    return result;
}

bool AlarmOwner::Cancel(std::uint64_t arming, AlarmHost& views) {
    // A caller holding number 3 cancels nothing once re-arming has made it 4.
    if (!alarm_.AlarmActive || arming != arming_)
        return false;
    CancelAlarm(alarm_, views);
    Q_EMIT changed(Change::Cancelled);
    return true;
}

} // namespace vecernice
