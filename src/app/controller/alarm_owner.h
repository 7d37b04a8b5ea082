// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "alarm/alarm_change.h"
#include "alarm/alarm_state.h"
#include "alarm/alarm_tick.h"
#include "common/clock.h"

#include <QObject>

#include <cstdint>
#include <string>

namespace vecernice {

class AlarmHost;
struct ArmedAlarm;

/// The one alarm and the only writer of its fields: arming, restoring, the
/// tick and cancelling. Each change is told once it is complete, to those
/// that follow the alarm (the store and the login entry, the tray's cancel
/// item, the sleep inhibitions, the tick plan), in the order they connected.
class AlarmOwner final : public QObject {
    Q_OBJECT

public:
    using Change = AlarmChange;

    /// `alarm` and `clock` outlive the owner. The alarm's moment starts as now.
    AlarmOwner(AlarmState& alarm, const Clock& clock, QObject* parent = nullptr);

    [[nodiscard]] const AlarmState& State() const { return alarm_; }
    /// Which arming is armed: a new number at every arming and restore.
    [[nodiscard]] std::uint64_t Arming() const { return arming_; }

    /// Arms `armed` in place of any alarm; `recordMoment`: ArmedAt becomes
    /// now, else it keeps its value.
    void Arm(const ArmedAlarm& armed, bool recordMoment);
    /// Reads the saved alarm of `userName` from `folder`; armed when it lies ahead.
    void Restore(const std::string& folder, const std::string& userName);
    /// The alarm tick: what fell due is disarmed or no longer pending before
    /// it is told.
    [[nodiscard]] TickResult Tick();
    /// Disarms the alarm of `arming` when it is still the armed one, and
    /// closes its warning dialog and alarm-info window through `views`.
    /// False when that alarm fired or was replaced meanwhile.
    bool Cancel(std::uint64_t arming, AlarmHost& views);

Q_SIGNALS:
    void changed(vecernice::AlarmChange change);

private:
    AlarmState& alarm_;
    const Clock& clock_;
    std::uint64_t arming_ = 0;
};

} // namespace vecernice
