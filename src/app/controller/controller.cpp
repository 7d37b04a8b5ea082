// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/controller/controller.h"

#include "alarm/alarm_info.h"
#include "alarm/alarm_tick.h"
#include "alarm/countdown.h"
#include "app/controller/alarm_arming.h"
#include "app/controller/alarm_power.h"
#include "app/controller/alarm_steps.h"
#include "app/controller/sound_file_dialog.h"
#include "app/controller/tick_plan.h"
#include "app/instance/start_commands.h"
#include "app/vecernice.h"
#include "storage/alarm_store.h"
#include "system/alarm_sound.h"
#include "system/warning_sound.h"
#include "windows/message_box.h"
#include "windows/tray_icon.h"
#include "windows/upozorneni.h"

#include <QPointer>

#include <utility>

namespace vecernice {

// Joins the one alarm to the main window, the tray, the sound players and the power actions
// through signals and callbacks. A tick evaluates the alarm, hands the result to the steps that
// show the countdown, fire or warn, and then has the next exact tick planned. Changes announced by
// the alarm's owner come back through FollowAlarm, which saves first and then brings the tray, the
// sleep locks and the open windows into line. The callbacks given out here reach the players,
// steps and power actions through `this` only when they run, because those are made in
// SetupSystem, after the member initialisers.
Controller::Controller(AlarmState& alarm, const Clock& clock, PowerServices power,
                       StoreBackends store, ProgramPlaces places, TForm1& mainWindow,
                       NotificationAreas& areas, SoundPlayers sounds)
    : clock_(clock)
    , alarm_(alarm, clock)
    , places_(std::move(places))
    , store_(store)
    , Form1(mainWindow)
    , tray_(
          mainWindow, areas, places_.programFolder,
          [this](const QString& text) { ShowError(text); }, this)
    , closing_(
          alarm_.State(), colour_, places_, store_, mainWindow, tray_,
          [this](const QString& text, std::function<void()> seen) {
              ShowError(text, std::move(seen));
          },
          [this] { Q_EMIT terminateRequested(); })
    , windows_(*this, modality_, shown_,
               {[this] { Zruitalarm1Click(); }, [this] { warningPlayer_->PlayWarningSound(); },
                [this] { MediaPlayer1->StopAlarmSound(); }},
               colour_) {
    // The main window is followed by hand; windows opened through the modality are picked up by
    // the signal below.
    shown_.Follow(&Form1);
    connect(&modality_, &ProgramModality::opened, &shown_, &ShownWindows::Follow);
    ConnectTrayMenu();
    SetupSystem(power, sounds);
    ConnectMainWindow();
    // Connected last: FollowAlarm dereferences power_, steps_ and ticks_, which must exist before
    // a change can arrive.
    connect(&alarm_, &AlarmOwner::changed, this, &Controller::FollowAlarm);
}

// Defined here, where the types behind the unique_ptr members are complete; the header only
// declares them, and deleting them needs the full definitions.
Controller::~Controller() = default;

void Controller::ConnectMainWindow() {
    connect(&Form1, &TForm1::firstShowing, this, &Controller::RestoreAtFirstShow);
    // The icon's way into the notification area takes several round trips to
    // the display; the window is on the screen before they start.
    connect(&Form1, &TForm1::firstPainted, this, &Controller::ShowTrayIcon, Qt::QueuedConnection);
    connect(&Form1, &TForm1::armRequested, this,
            [this](const ArmingFields& fields) { arming_->Arm(fields); });
    connect(&Form1, &TForm1::exitRequested, this, &Controller::Konec1Click);
    // Saving only collects its failures. Their boxes appear when `closed` leads to
    // MainWindowClosed, which ends the program after the last one is dismissed.
    connect(&Form1, &TForm1::saveRequested, this, [this] { closing_.SaveOnClose(); });
    connect(&Form1, &TForm1::closed, this, [this] { closing_.MainWindowClosed(); });
    connect(&Form1, &TForm1::colourChosen, this, &Controller::SetColour);
    connect(&Form1, &TForm1::soundFileRequested, this,
            [this](const TForm1::SoundFileChosen& chosen) {
                SoundFileDialog::Choose(modality_, &Form1, chosen);
            });
}

void Controller::ConnectTrayMenu() {
    TrayIcon& ikona = tray_.Icon();
    connect(&ikona, &TrayIcon::clicked, this, &Controller::ikonaClick);
    connect(&ikona, &TrayIcon::zruitalarm1Triggered, this, &Controller::Zruitalarm1Click);
    // The user's own choice, meant for now: none of an alarm's late check.
    connect(&ikona, &TrayIcon::powerCommandTriggered, this,
            [this](TAlarmEvent kind) { power_->Commands().CarryOut(EventKindTable[kind]); });
    connect(&ikona, &TrayIcon::oaplikaci1Triggered, this, &Controller::Oaplikaci1Click);
    connect(&ikona, &TrayIcon::konec1Triggered, this, &Controller::Konec1Click);
}

// The order matters: the tick plan and the steps take references to the players, the steps also to
// power_, and the start commands to the steps and the arming. An object made too early would be
// built from a null pointer, and replacing one later would leave the others with a dangling
// reference.
void Controller::SetupSystem(PowerServices power, const SoundPlayers& sounds) {
    MediaPlayer1 = std::make_unique<AlarmSound>(
        [this](const QString& text, const QString& caption, std::function<void()> dismissed) {
            ShowWarning(text, caption, std::move(dismissed));
        },
        sounds);
    warningPlayer_ = std::make_unique<WarningSound>(
        [this](const QString& text, const QString& caption, std::function<void()> dismissed) {
            // Stands over the warning dialog, not the main window; the dialog is looked up only
            // when the box is needed.
            MessageBox::Warning(modality_, &windows_.WarningDialog(), text, caption,
                                std::move(dismissed));
        },
        sounds);
    ticks_ = std::make_unique<TickPlan>(
        clock_, alarm_.State(), *MediaPlayer1, *warningPlayer_, shown_, [this] { Timer1Timer(); },
        this);
    power_ = std::make_unique<AlarmPower>(
        power.system, power.desktop, alarm_.State(), clock_, Form1, modality_,
        [this](std::function<void()> saved) { closing_.SaveFirst(std::move(saved)); },
        [this](const QString& text, const QString& caption, std::function<void()> seen) {
            ShowWarning(text, caption, std::move(seen));
        },
        [this](bool programEnds) {
            // SaveFirst has already saved and reported its failures, so the end is signalled
            // directly, without a second save. Otherwise the main window returns if it was hidden
            // for the request.
            if (programEnds)
                Q_EMIT terminateRequested();
            else
                closing_.ResumeAfterRequest();
        },
        [self = QPointer<Controller>(this)] {
            // The QPointer is null once the controller has been destroyed, so a late wake does
            // nothing.
            if (self)
                self->Timer1Timer();
        });
    steps_ = std::make_unique<AlarmSteps>(AlarmSteps::Parts{alarm_, clock_, Form1, modality_,
                                                            tray_.Icon(), *MediaPlayer1,
                                                            *warningPlayer_, *power_, windows_});
    arming_ = std::make_unique<AlarmArming>(alarm_, clock_, tray_, Form1, modality_);
    // A start in the tray can restore the alarm through this callback; the window's later first
    // show then finds it done and returns.
    commands_ =
        std::make_unique<StartCommands>(alarm_, clock_, tray_, *steps_, *arming_,
                                        StartCommands::Steps{[this] { RestoreAtFirstShow(); }});
}

void Controller::Timer1Timer() {
    // A window that has not been drawn yet (started minimised) has a tray
    // icon all the same.
    ShowTrayIcon();
    const AlarmState& state = alarm_.State();
    // Checked at each tick, so a restored alarm is covered as well as a newly armed one; an alarm
    // without a sound file needs no player.
    if (state.AlarmActive && !state.AlarmSound.empty())
        MediaPlayer1->WarmUp(); // the first alarm sound as punctual as the rest
    steps_->ApplyTick(alarm_.Tick());
    // After the tick has been applied, so that the plan starts from the alarm as the tick left it.
    ticks_->ScheduleExactTick();
}

void Controller::FollowAlarm(AlarmOwner::Change change) {
    using Change = AlarmOwner::Change;
    const AlarmState& state = alarm_.State();
    // A failure is told by the close's own save.
    (void)SaveAlarmAfter(change, state, places_, store_.loginEntry, store_.files);
    tray_.Icon().SetZruitalarm1Visible(state.AlarmActive);
    power_->KeepAwakeForAlarm();
    // Armed only: the warning dialog on the screen belongs to the alarm just replaced.
    if (change == Change::Armed)
        steps_->CloseOldAlarmsWindows();
    // The tray hint follows a new or cancelled alarm now, not at the next
    // tick in the tray; a tick tells its own changes.
    if (change != Change::Warned && change != Change::Fired)
        ticks_->TickSoon();
}

// Reached from the first paint and again from each tick; nothing here counts the calls, so
// TrayControl has to cope with repeats.
void Controller::ShowTrayIcon() {
    tray_.ShowIcon([this] {
        // What the tick would write: the icon never offers the start-up hint,
        // which the alarm information window would also show.
        const std::string countdown = CountdownText(alarm_.State(), clock_.Now());
        // One string feeds both the hint and the information fields, so they can't disagree, and
        // the steps keep it for an information window opened later.
        steps_->ShowCountdown(countdown, AlarmInfoFieldsFor(alarm_.State(), countdown));
    });
}

void Controller::Konec1Click() {
    closing_.Konec1Click();
}

// The tray item and the secondary windows' callback both end here, so they share a single cancel
// question.
void Controller::Zruitalarm1Click() {
    steps_->Zruitalarm1Click();
}

void Controller::ikonaClick() {
    steps_->ShowAlarmInfo();
}

void Controller::Oaplikaci1Click() {
    windows_.OpenAbout();
}

void Controller::ShowWarning(const QString& text, const QString& caption,
                             std::function<void()> dismissed) {
    MessageBox::Warning(modality_, &Form1, text, caption, std::move(dismissed));
}

// `dismissed` chains what comes next: if the alarm and the colour scheme both fail to save on
// exit, closing the first box opens the second, and closing that one ends the program.
void Controller::ShowError(const QString& text, std::function<void()> dismissed) {
    MessageBox::Error(modality_, &Form1, text, std::move(dismissed));
}

} // namespace vecernice
