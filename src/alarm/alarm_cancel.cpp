#include "alarm/alarm_cancel.h"

#include <string>

namespace vecernice {

void Zruitalarm1Click(AlarmState& state, AlarmHost& host) {
    if (!host.AskYesNo(std::string(CancelQuestionText), std::string(CancelCaption)))
        return;
    state.AlarmActive = false;
    host.SetCancelItemVisible(false);
    state.WarningPending = false;
    host.CloseWarningDialog();
    host.HideAlarmInfoWindow();
    host.ShowInformation(std::string(CancelDoneText), std::string(CancelCaption));
}

} // namespace vecernice
