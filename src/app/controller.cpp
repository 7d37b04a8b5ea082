// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/controller.h"

#include "alarm/arming.h"
#include "alarm/late_power_action.h"
#include "alarm/power_refusal.h"
#include "alarm/vocabulary.h"
#include "app/text.h"
#include "app/vecernice.h"
#include "system/alarm_sound.h"
#include "system/power_actions.h"
#include "system/sleep_inhibitor.h"
#include "system/warning_sound.h"
#include "windows/infooalarmu.h"
#include "windows/message_box.h"
#include "windows/oaplikaci.h"
#include "windows/tray_icon.h"
#include "windows/upozorneni.h"
#include "windows/zprava.h"

#include <utility>
#include <variant>

namespace vecernice {

Controller::Controller(const Clock& clock, PowerBackend& power, ProgramPlaces places,
                       TForm1& mainWindow)
    : clock_(clock)
    , places_(std::move(places))
    , Form1(mainWindow)
    , form3_([this](TForm3& window) { PrepareMessageWindow(window); })
    , form2_([this](TForm2& window) { PrepareWarningDialog(window); })
    , form4_([this](TForm4& window) { ApplySchemeColour(&window); })
    , form5_([this](TForm5& window) { ApplySchemeColour(&window); }) {
    SetupTray();
    SetupSystem(power);
    ConnectMainWindow();
    // FormCreate
    alarm_.AlarmTime = clock_.Now();
    SetupTicks();
}

Controller::~Controller() = default;

TForm2& Controller::Form2() {
    return form2_.Get();
}

TForm3& Controller::Form3() {
    return form3_.Get();
}

TForm4& Controller::Form4() {
    return form4_.Get();
}

TForm5& Controller::Form5() {
    return form5_.Get();
}

void Controller::ConnectMainWindow() {
    connect(&Form1, &TForm1::firstShowing, this, &Controller::RestoreAtFirstShow);
    // The icon's way into the notification area takes several round trips to
    // the display; the window is on the screen before they start.
    connect(&Form1, &TForm1::firstPainted, this, &Controller::ShowTrayIcon, Qt::QueuedConnection);
    connect(&Form1, &TForm1::armRequested, this, &Controller::Arm);
    connect(&Form1, &TForm1::exitRequested, this, &Controller::Konec1Click);
    connect(&Form1, &TForm1::saveRequested, this, &Controller::SaveOnClose);
    connect(&Form1, &TForm1::closed, this, &Controller::MainWindowClosed);
    connect(&Form1, &TForm1::colourChosen, this, &Controller::SetColour);
    connect(&Form1, &TForm1::minimised, this, &Controller::Timer2Timer);
    connect(&Form1, &TForm1::restored, this, &Controller::Timer3Timer);
}

void Controller::PrepareWarningDialog(TForm2& window) {
    connect(&window, &TForm2::cancelRequested, this, &Controller::Zruitalarm1Click);
    connect(&window, &TForm2::showing, this, [this] { warningPlayer_->PlayWarningSound(); });
    window.SetCountdown(Q(countdown_));
    ApplySchemeColour(&window);
}

void Controller::PrepareMessageWindow(TForm3& window) {
    connect(&window, &TForm3::closing, this, [this] { MediaPlayer1->StopAlarmSound(); });
    ApplySchemeColour(&window);
}

void Controller::SetupSystem(PowerBackend& power) {
    MediaPlayer1 = std::make_unique<AlarmSound>(
        [this](const QString& text, const QString& caption, std::function<void()> dismissed) {
            ShowWarning(text, caption, std::move(dismissed));
        });
    warningPlayer_ = std::make_unique<WarningSound>(
        [this](const QString& text, const QString& caption, std::function<void()> dismissed) {
            MessageBox::Warning(&Form2(), text, caption, std::move(dismissed));
        });
    powerService_ = &power;
    sleepLock_ = std::make_unique<SleepInhibitor>(power, "Vecernice");
    power_ = std::make_unique<PowerActions>(
        power, *sleepLock_,
        [this](std::function<void()> closed) { CloseMainWindow(std::move(closed)); },
        [this](PowerActions::Request request, const PowerOutcome& outcome,
               std::function<void()> seen) {
            // Request follows the order of the event kinds, from aeLogOff.
            const auto kind = static_cast<std::int32_t>(request) + aeLogOff;
            const PowerNotice notice = RefusalNoticeFor(kind, outcome.ErrorName, outcome.ErrorText);
            // Shown also when the main window has closed: the program ends
            // only once the user has seen it.
            ShowWarning(Q(notice.Text), Q(notice.Caption), std::move(seen));
        },
        [this](bool mainWindowClosed) {
            if (mainWindowClosed)
                Q_EMIT terminateRequested();
            else
                KeepAwakeForAlarm(); // back from the program's own standby
        });
}

PowerActions::Late Controller::AlarmActionLate(std::int32_t kind) const {
    // Asked while the alarm carries the action out: its moment is the one
    // that fired, or the one the sound held up.
    return [this, kind,
            alarmTime = soundHeldAlarm_.value_or(alarm_.AlarmTime)](std::function<void()> seen) {
        if (!IsMissedPowerAction(kind, alarmTime, clock_.Now()))
            return false;
        const PowerNotice notice = MissedActionNoticeFor(kind, alarmTime);
        MessageBox::Information(&Form1, Q(notice.Text), Q(notice.Caption), std::move(seen));
        return true;
    };
}

void Controller::Arm(const ArmingFields& fields) {
    const auto result = CheckArming(fields, clock_);
    if (const auto* refusal = std::get_if<ArmingRefusal>(&result)) {
        ShowWarning(FromView(refusal->Text), FromView(refusal->Caption));
        return;
    }
    CommitArmed(std::get<ArmedAlarm>(result));
}

void Controller::CommitArmed(const ArmedAlarm& armed) {
    const TDateTime armedBefore = alarm_.ArmedAt;
    CommitArming(alarm_, armed, clock_);
    SetCancelItemVisible(true);
    if (!SetObnovit1(Obnovit1State::Restore)) {
        // Armed all the same, but the arming stopped at the picture before
        // it recorded its moment.
        alarm_.ArmedAt = armedBefore;
        return;
    }
    // Armed from the command line, the window may never have been shown.
    if (Form1.isVisible())
        HideMainForm();
}

void Controller::Konec1Click() {
    Form1.FormClose();
    Terminate();
}

void Controller::EndSession() {
    Form1.FormClose();
    Terminate();
}

void Controller::MainWindowClosed() {
    // Closed by a power action: the program ends once its request is answered.
    if (!closingBeforePowerRequest_)
        Terminate();
}

void Controller::CloseMainWindow(std::function<void()> closed) {
    closingBeforePowerRequest_ = true;
    Form1.close();
    closingBeforePowerRequest_ = false;
    ReportCloseFailures(std::move(closed));
}

void Controller::Terminate() {
    ReportCloseFailures([this] { Q_EMIT terminateRequested(); });
}

void Controller::ReportCloseFailures(std::function<void()> then) {
    if (closeFailures_.isEmpty()) {
        then();
        return;
    }
    ShowError(closeFailures_.takeFirst(),
              [this, then = std::move(then)]() mutable { ReportCloseFailures(std::move(then)); });
}

} // namespace vecernice
