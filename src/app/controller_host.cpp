// SPDX-License-Identifier: GPL-3.0-or-later
// What a tick found, applied to the windows; firing and the cancel command
// reach the user interface through AlarmHost.
#include "app/controller.h"

#include "alarm/alarm_cancel.h"
#include "alarm/alarm_info.h"
#include "alarm/vocabulary.h"
#include "app/alarm_power.h"
#include "app/text.h"
#include "app/vecernice.h"
#include "system/alarm_sound.h"
#include "system/warning_sound.h"
#include "windows/message_box.h"
#include "windows/program_modality.h"
#include "windows/tray_icon.h"

#include <QMessageBox>

#include <optional>
#include <utility>

namespace vecernice {

void Controller::CloseWarningDialog() {
    windows_.CloseWarningDialog();
}

void Controller::SetCancelItemVisible(bool visible) {
    tray_.Icon().SetZruitalarm1Visible(visible);
    // Every arming, restore, firing and cancel passes here.
    power_->KeepAwakeForAlarm();
}

void Controller::PlayAlarmSound(const std::string& path, std::function<void()> then) {
    // What follows the sound belongs to the alarm firing now, whatever is
    // armed by the time the sound ends.
    MediaPlayer1->PlayAlarmSound(Q(path), [this, fired = alarm_.AlarmTime, then = std::move(then)] {
        power_->RunHeldBySound(fired, then);
    });
}

void Controller::ShowMessageWindow(const std::string& text) {
    windows_.ShowMessage(Q(text));
}

void Controller::LogOffUser() {
    power_->CarryOutForAlarm(aeLogOff);
}

void Controller::EnterStandby() {
    power_->CarryOutForAlarm(aeStandby);
}

void Controller::RestartComputer() {
    power_->CarryOutForAlarm(aeRestart);
}

void Controller::PowerOffComputer() {
    power_->CarryOutForAlarm(aePowerOff);
}

void Controller::HibernateComputer() {
    power_->CarryOutForAlarm(aeHibernate);
}

void Controller::ApplyTick(const TickResult& result) {
    ShowCountdown(result.Countdown, result.Info);
    if (result.Fired)
        CarryOutFiredAlarm(*result.Fired, *this, clock_);
    if (result.Warning)
        ShowWarningDialog(*result.Warning);
}

void Controller::ShowCountdown(const std::string& countdown, const AlarmInfoFields& info) {
    countdown_ = countdown;
    const QString text = Q(countdown);
    tray_.Icon().SetHint(text);
    windows_.ShowCountdown(text, info);
}

void Controller::ShowWarningDialog(const WarningDue& warning) {
    warningPlayer_->SetFileName(Q(warning.SoundFile));
    windows_.OpenWarningDialog(warning.Line ? std::optional<QString>(Q(*warning.Line))
                                            : std::nullopt);
}

void Controller::HideAlarmInfoWindow() {
    windows_.HideAlarmInfo();
}

void Controller::AskYesNo(const std::string& text, const std::string& caption,
                          std::function<void(bool)> answered) {
    cancelQuestion_ = MessageBox::Question(&Form1, Q(text), Q(caption),
                                           [this, answered = std::move(answered)](bool yes) {
                                               if (answered)
                                                   answered(yes);
                                               // "Zrušit" in the warning dialog keeps it under the
                                               // question until now; a yes has closed it already.
                                               windows_.CancelAnswered();
                                           });
}

void Controller::ShowInformation(const std::string& text, const std::string& caption) {
    MessageBox::Information(&Form1, Q(text), Q(caption));
}

void Controller::ShowWarning(const QString& text, const QString& caption,
                             std::function<void()> dismissed) {
    MessageBox::Warning(&Form1, text, caption, std::move(dismissed));
}

void Controller::ShowError(const QString& text, std::function<void()> dismissed) {
    MessageBox::Error(&Form1, text, std::move(dismissed));
}

void Controller::Zruitalarm1Click() {
    // Asked again from the tray or the warning dialog: the same question.
    if (cancelQuestion_) {
        OpenModal(cancelQuestion_);
        return;
    }
    vecernice::Zruitalarm1Click(alarm_, *this);
}

void Controller::ikonaClick() {
    windows_.ShowAlarmInfo(AlarmInfoFieldsFor(alarm_, countdown_));
}

void Controller::Oaplikaci1Click() {
    windows_.OpenAbout();
}

} // namespace vecernice
