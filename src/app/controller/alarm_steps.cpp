// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/controller/alarm_steps.h"

#include "alarm/alarm_cancel.h"
#include "alarm/vocabulary.h"
#include "app/controller/alarm_owner.h"
#include "app/controller/alarm_power.h"
#include "app/controller/secondary_windows.h"
#include "app/text.h"
#include "system/alarm_sound.h"
#include "system/warning_sound.h"
#include "windows/message_box.h"
#include "windows/program_modality.h"
#include "windows/tray_icon.h"

#include <QMessageBox>

#include <optional>
#include <utility>

namespace vecernice {

AlarmSteps::AlarmSteps(Parts parts)
    : parts_(parts) {}

void AlarmSteps::ApplyTick(const TickResult& result) {
    ShowCountdown(result.Countdown, result.Info);
    if (result.Fired)
        CarryOutFiredAlarm(*result.Fired, *this, parts_.clock);
    if (const auto& warning = result.Warning) {
        parts_.warningPlayer.SetFileName(ToQString(warning->SoundFile));
        parts_.windows.OpenWarningDialog(
            warning->Line ? std::optional<QString>(ToQString(*warning->Line)) : std::nullopt);
    }
}

void AlarmSteps::ShowCountdown(const std::string& countdown, const AlarmInfoFields& info) {
    countdown_ = countdown;
    const QString text = ToQString(countdown);
    parts_.ikona.SetHint(text);
    parts_.windows.ShowCountdown(text, info);
}

void AlarmSteps::ShowAlarmInfo() {
    parts_.windows.ShowAlarmInfo(AlarmInfoFieldsFor(parts_.alarm.State(), countdown_));
}

void AlarmSteps::Zruitalarm1Click() {
    // Asked again from the tray or the warning dialog: the same question.
    if (cancelQuestion_) {
        parts_.modality.Open(cancelQuestion_);
        return;
    }
    vecernice::Zruitalarm1Click(
        *this, [this, asked = parts_.alarm.Arming()] { return parts_.alarm.Cancel(asked, *this); });
    // "Zrušit" in the warning dialog keeps it under the question until the
    // answer, which came first; a yes has closed it already.
    if (QMessageBox* const question = cancelQuestion_)
        QObject::connect(question, &QDialog::finished, question,
                         [&windows = parts_.windows] { windows.CancelAnswered(); });
}

void AlarmSteps::CloseOldAlarmsWindows() {
    // Answered "Ne": a question over the warning dialog goes with it. One
    // asked from the tray alone stays; its "Ano" finds nothing to cancel.
    if (cancelQuestion_ && parts_.windows.WarningDialogShown())
        cancelQuestion_->reject();
    CloseWarningDialog();
}

void AlarmSteps::CloseWarningDialog() {
    parts_.windows.CloseWarningDialog();
}

void AlarmSteps::HideAlarmInfoWindow() {
    parts_.windows.HideAlarmInfo();
}

void AlarmSteps::PlayAlarmSound(const std::string& path, std::function<void()> then) {
    // What follows the sound belongs to the alarm firing now, whatever is
    // armed by the time the sound ends.
    parts_.MediaPlayer1.PlayAlarmSound(
        ToQString(path), [&power = parts_.power, fired = parts_.alarm.State().AlarmTime,
                          then = std::move(then)] { power.RunHeldBySound(fired, then); });
}

void AlarmSteps::CarryOutEvent(const EventKindRow& kind, const std::string& message) {
    if (kind.Request == PowerRequest::None)
        parts_.windows.ShowMessage(ToQString(message));
    else
        parts_.power.CarryOutForAlarm(kind);
}

void AlarmSteps::AskYesNo(const std::string& text, const std::string& caption,
                          std::function<void(bool)> answered) {
    cancelQuestion_ = MessageBox::Question(parts_.modality, &parts_.mainWindow, ToQString(text),
                                           ToQString(caption), std::move(answered));
}

void AlarmSteps::ShowInformation(const std::string& text, const std::string& caption) {
    MessageBox::Information(parts_.modality, &parts_.mainWindow, ToQString(text),
                            ToQString(caption));
}

} // namespace vecernice
