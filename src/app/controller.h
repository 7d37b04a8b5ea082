// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "alarm/alarm_host.h"
#include "alarm/alarm_state.h"
#include "alarm/alarm_tick.h"
#include "common/clock.h"
#include "common/paths.h"
#include "storage/colour.h"
#include "windows/lazy_window.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>
#include <string>

class QMessageBox;
class QWidget;
class TForm1;

namespace vecernice {

class AlarmSound;
class PowerActions;
class PowerBackend;
class SleepInhibitor;
class TForm2;
class TForm3;
class TForm4;
class TForm5;
class TrayIcon;
class WarningSound;
struct ArmedAlarm;
struct ArmingFields;
struct ArmingRefusal;

/// The program: the one alarm, the 500 ms alarm tick, the tray icon and its
/// menu, the warning, message, About and alarm-information windows, the
/// players, the power actions and the saved files. The main window is its
/// editor and clock display: it asks for arming, exiting and saving through
/// its signals and knows nothing of the rest.
class Controller final : public QObject, public AlarmHost {
    Q_OBJECT

public:
    /// Wires itself to `mainWindow`, which outlives it; the clock and the
    /// power service are not owned. Timer1 runs once a window is shown.
    Controller(const Clock& clock, PowerBackend& power, ProgramPlaces places, TForm1& mainWindow);
    ~Controller() override;

    /// The secondary windows, each made the first time it is asked for.
    [[nodiscard]] TForm2& Form2();
    [[nodiscard]] TForm3& Form3();
    [[nodiscard]] TForm4& Form4();
    [[nodiscard]] TForm5& Form5();

    /// The one alarm; plain fields, read and written directly.
    [[nodiscard]] AlarmState& Alarm() { return alarm_; }
    /// The tray icon ikona with its menu PopupMenu1.
    [[nodiscard]] TrayIcon& ikona() { return *ikona_; }
    /// The colour scheme: the background colour of every window.
    [[nodiscard]] vecernice::Colour Colour() const { return colour_; }

    /// The alarm tick: every 500 ms while a window of the program is shown;
    /// with none shown, only when the tray hint's countdown changes.
    void Timer1Timer();
    // The tray menu's commands and the tray icon's click.
    void Obnovit1Click();
    void Zruitalarm1Click();
    void Oaplikaci1Click();
    void Konec1Click();
    void ikonaClick();
    /// The main window was minimised with its button: into the tray.
    void Timer2Timer();
    /// The minimised main window was restored.
    void Timer3Timer();
    /// Saves and ends the program: the session is ending.
    void EndSession();

    /// Takes the main window off the screen and the task bar into the tray;
    /// without a tray it is minimised instead, so that it stays reachable.
    void HideMainForm();
    /// Shows the main window, restored and in front.
    void ShowMainForm();
    /// True while the main window is shown (neither hidden nor minimised).
    [[nodiscard]] bool MainFormShown() const;

    // The command line and the session bus (controller_commands.cpp).
    /// Arms as "Aktivovat" does and goes to the tray; a refusal is returned,
    /// not shown, and leaves the alarm as it was. A saved alarm not restored
    /// yet is replaced for good.
    [[nodiscard]] std::optional<ArmingRefusal> ArmFromCommandLine(const ArmingFields& fields);
    /// Disarms without the question; false when nothing was armed.
    bool CancelFromCommandLine();
    /// The alarm as the alarm-info window words it.
    [[nodiscard]] std::string AlarmStatus() const;
    /// Brings the main window forward as "Obnovit" does; `activationToken`
    /// is the starting program's startup or activation token, or empty.
    void Activate(const QString& activationToken);
    /// Starts in the tray without showing the main window: the first show's
    /// restore of the saved alarm and colour scheme, once. Returns whether an
    /// alarm is armed then.
    bool StartInTray();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

Q_SIGNALS:
    /// The program is to end: the application leaves its event loop.
    void terminateRequested();

private:
    // AlarmHost: what firing and the cancel command reach.
    void CloseWarningDialog() override;
    void SetCancelItemVisible(bool visible) override;
    void HideAlarmInfoWindow() override;
    void PlayAlarmSound(const std::string& path, std::function<void()> then) override;
    void ShowMessageWindow(const std::string& text) override;
    void LogOffUser() override;
    void EnterStandby() override;
    void RestartComputer() override;
    void PowerOffComputer() override;
    void HibernateComputer() override;
    void AskYesNo(const std::string& text, const std::string& caption,
                  std::function<void(bool)> answered) override;
    void ShowInformation(const std::string& text, const std::string& caption) override;

    /// What a tick found: the countdown to the views, then what fired is
    /// carried out or the warning dialog opened.
    void ApplyTick(const TickResult& result);
    /// Pushes the countdown to the tray hint and the warning dialog, and the
    /// alarm-info fields to their window where these are made.
    void ShowCountdown(const std::string& countdown, const AlarmInfoFields& info);
    /// Lays out, sets up and opens the warning dialog.
    void ShowWarningDialog(const WarningDue& warning);

    enum class Obnovit1State { Minimise, Restore };

    void ConnectMainWindow();
    void SetupTray();
    void SetupSystem(PowerBackend& power);
    void PrepareWarningDialog(TForm2& window);
    void PrepareMessageWindow(TForm3& window);
    /// Puts the icon into the notification area; once, after the main
    /// window's first paint or at the first tick, whichever comes first.
    void ShowTrayIcon();
    void TrayAvailabilityChanged(bool available);
    /// Caption and picture of the first tray item; false when the picture
    /// could not be loaded (reported, the old picture stays).
    [[nodiscard]] bool SetObnovit1(Obnovit1State state);
    void SetupTicks();
    /// Whether a window of the program is on the screen (minimised counts).
    [[nodiscard]] bool AnyWindowShown() const;
    /// Runs Timer1 while a window is shown, and stops it when none is; once
    /// nothing is shown, what only the windows needed is given back.
    void PlanTicks();
    /// Starts one extra tick at the moment the armed alarm (or its warning) is
    /// due, and without Timer1 when the countdown next changes, when that
    /// falls before the next regular tick.
    void ScheduleExactTick();

    /// The main window's first show: the saved alarm and the colour scheme.
    void RestoreAtFirstShow();
    /// "Aktivovat": the editor's fields through the arming check.
    void Arm(const ArmingFields& fields);
    /// The accepted arming's commit, the tray menu and the hiding.
    void CommitArmed(const ArmedAlarm& armed);
    /// In the tray without the window ever shown: with no tray, shows it the
    /// way HideMainForm leaves a window when there is none.
    void KeepReachable();
    /// The main window's close handling: saves the alarm and the colour
    /// scheme; failures are reported by ReportCloseFailures.
    void SaveOnClose();
    /// The close box of the main window ends the program, unless a power
    /// action closed it.
    void MainWindowClosed();
    /// The power actions' close: closes the main window, then runs `closed`
    /// once the close handling's failures have been reported.
    void CloseMainWindow(std::function<void()> closed);
    /// Shows the failures the close handling met, one box after another, then
    /// runs `then`.
    void ReportCloseFailures(std::function<void()> then);
    /// Ends the program once the close handling's failures have been reported.
    void Terminate();
    void SetColour(vecernice::Colour colour);
    void ApplySchemeColour(QWidget* window) const;

    /// The warning box over the main window.
    void ShowWarning(const QString& text, const QString& caption,
                     std::function<void()> dismissed = {});
    /// The general error box: a handler failed; the program goes on.
    void ShowError(const QString& text, std::function<void()> dismissed = {});

    const Clock& clock_;
    const ProgramPlaces places_;
    TForm1& Form1;
    AlarmState alarm_;
    QTimer Timer1{this};
    QTimer exactTick_{this};
    bool planPending_ = false;
    std::unique_ptr<TrayIcon> ikona_;
    std::unique_ptr<AlarmSound> MediaPlayer1;
    std::unique_ptr<PowerActions> power_;
    std::unique_ptr<WarningSound> warningPlayer_; // MediaPlayer1 of Form2
    // After the players and the tray, whose handlers they reach: they go first.
    LazyWindow<TForm3> form3_;
    LazyWindow<TForm2> form2_;
    LazyWindow<TForm4> form4_;
    LazyWindow<TForm5> form5_;
    bool trayIconShown_ = false;
    // The countdown as last shown; the alarm-info window opens with it.
    std::string countdown_;
    vecernice::Colour colour_ = SkyBlue;
    bool closingBeforePowerRequest_ = false;
    QStringList closeFailures_;
    // "Opravdu chcete zrušit alarm?" while it waits for an answer.
    QPointer<QMessageBox> cancelQuestion_;

    /// Holds the sleep lock while a power action is armed, and from the
    /// first arming on ticks at once when the computer wakes.
    void KeepAwakeForAlarm();
    PowerBackend* powerService_ = nullptr;
    std::unique_ptr<SleepInhibitor> sleepLock_;
    bool watchesWaking_ = false;
    // The saved alarm is restored once, at the first show or a start in the tray.
    bool restoredAtStart_ = false;

    /// An alarm's power action of `kind`: too late once the close handling's
    /// boxes have held it past its moment. The tray's commands have no such check.
    [[nodiscard]] std::function<bool(std::function<void()>)>
    AlarmActionLate(std::int32_t kind) const;
    // The moment of the alarm whose sound holds up its action, while the action starts.
    std::optional<TDateTime> soundHeldAlarm_;
};

} // namespace vecernice
