// SPDX-License-Identifier: GPL-3.0-or-later
#include "alarm/alarm_cancel.h"

#include <string>
#include <utility>

namespace vecernice {

void CancelAlarm(AlarmState& state, AlarmHost& host) {
    state.AlarmActive = false;
    state.WarningPending = false;
    host.CloseWarningDialog();
    host.HideAlarmInfoWindow();
}

void Zruitalarm1Click(AlarmHost& host, std::function<bool()> cancelAskedAlarm) {
    // The host outlives every box the program shows.
    host.AskYesNo(std::string(CancelQuestionText), std::string(CancelCaption),
                  [&host, cancelAskedAlarm = std::move(cancelAskedAlarm)](bool yes) {
                      if (yes && cancelAskedAlarm())
                          host.ShowInformation(std::string(CancelDoneText),
                                               std::string(CancelCaption));
                  });
}

} // namespace vecernice
