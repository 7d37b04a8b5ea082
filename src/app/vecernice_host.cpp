// The alarm tick's and the cancel command's view of the user interface.
#include "vecernice.h"

#include "alarm/alarm_cancel.h"
#include "alarm/alarm_info.h"
#include "alarm/countdown.h"
#include "app/text.h"
#include "system/alarm_sound.h"
#include "system/power_actions.h"
#include "system/warning_sound.h"
#include "windows/infooalarmu.h"
#include "windows/message_box.h"
#include "windows/program_modality.h"
#include "windows/tray_icon.h"
#include "windows/upozorneni.h"
#include "windows/zprava.h"

#include <QMessageBox>

#include <utility>

void TForm1::CloseWarningDialog() {
    // done() hides the dialog, which ends its modal loop without running one.
    if (auto* dialog = form2_.IfMade(); dialog && dialog->isVisible())
        dialog->done(QDialog::Rejected);
}

void TForm1::SetCancelItemVisible(bool visible) {
    ikona_->SetZruitalarm1Visible(visible);
}

void TForm1::PlayAlarmSound(const std::string& path, std::function<void()> then) {
    MediaPlayer1->PlayAlarmSound(Q(path), std::move(then));
}

void TForm1::ShowMessageWindow(const std::string& text) {
    Form3().ShowMessage(Q(text));
}

void TForm1::LogOffUser() {
    power_->LogOffUser();
}

void TForm1::EnterStandby() {
    power_->EnterStandby();
}

void TForm1::RestartComputer() {
    power_->RestartComputer();
}

void TForm1::PowerOffComputer() {
    power_->PowerOffComputer();
}

void TForm1::HibernateComputer() {
    power_->HibernateComputer();
}

void TForm1::SetWarningLineText(const std::string& text) {
    warningLineWidth_ = Form2().SetWarningLine(Q(text));
}

int TForm1::WarningLineWidth() const {
    return warningLineWidth_;
}

void TForm1::ApplyWarningDialogLayout(const vecernice::WarningDialogLayout& layout) {
    Form2().ApplyLayout(layout.Label5Width, layout.DialogWidth, layout.BitBtn1Left,
                        layout.BitBtn2Left);
}

void TForm1::SetWarningSoundFile(const std::string& path) {
    warningPlayer_->SetFileName(Q(path));
}

void TForm1::ShowWarningDialog() {
    // The dialog's countdown is the tray hint, which the tick writes only
    // after this: without it the first half second would show the hint of
    // the tick before, the start-up text right after arming.
    SetTrayHint(vecernice::CountdownText(alarm_, clock_.Now()));
    vecernice::OpenModal(&Form2());
}

void TForm1::SetTrayHint(const std::string& text) {
    ikona_->SetHint(Q(text));
}

std::string TForm1::TrayHint() const {
    return ikona_->Hint().toStdString();
}

void TForm1::SetAlarmInfoFields(const std::string& za, const std::string& co) {
    vecernice::TForm5& info = Form5();
    info.SetRemaining(Q(za));
    info.SetEvent(Q(co));
}

void TForm1::ShowAlarmInfoWindow() {
    Form5().ShowInFront();
}

void TForm1::HideAlarmInfoWindow() {
    if (auto* info = form5_.IfMade())
        info->hide();
}

void TForm1::AskYesNo(const std::string& text, const std::string& caption,
                      std::function<void(bool)> answered) {
    cancelQuestion_ =
        vecernice::MessageBox::Question(this, Q(text), Q(caption), std::move(answered));
}

void TForm1::ShowInformation(const std::string& text, const std::string& caption) {
    vecernice::MessageBox::Information(this, Q(text), Q(caption));
}

void TForm1::ShowWarning(const QString& text, const QString& caption,
                         std::function<void()> dismissed) {
    vecernice::MessageBox::Warning(this, text, caption, std::move(dismissed));
}

void TForm1::ShowError(const QString& text, std::function<void()> dismissed) {
    vecernice::MessageBox::Error(this, text, std::move(dismissed));
}

void TForm1::Zruitalarm1Click() {
    // Asked again from the tray or the warning dialog: the same question.
    if (cancelQuestion_) {
        vecernice::OpenModal(cancelQuestion_);
        return;
    }
    vecernice::Zruitalarm1Click(alarm_, *this);
}

void TForm1::ikonaClick() {
    vecernice::ikonaClick(alarm_, *this);
}
