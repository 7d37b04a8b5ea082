// SPDX-License-Identifier: GPL-3.0-or-later
#include "alarm/alarm_cancel.h"

#include <string>

namespace vecernice {

void CancelAlarm(AlarmState& state, AlarmHost& host) {
    state.AlarmActive = false;
    host.SetCancelItemVisible(false);
    state.WarningPending = false;
    host.CloseWarningDialog();
    host.HideAlarmInfoWindow();
}

void Zruitalarm1Click(AlarmState& state, AlarmHost& host) {
    // The state and the host outlive every box the program shows.
    host.AskYesNo(std::string(CancelQuestionText), std::string(CancelCaption),
                  [&state, &host](bool yes) {
                      if (!yes)
                          return;
                      CancelAlarm(state, host);
                      host.ShowInformation(std::string(CancelDoneText), std::string(CancelCaption));
                  });
}

} // namespace vecernice
