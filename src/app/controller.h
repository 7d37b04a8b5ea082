// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "alarm/alarm_host.h"
#include "alarm/alarm_state.h"
#include "alarm/alarm_tick.h"
#include "app/close_handling.h"
#include "app/secondary_windows.h"
#include "app/tick_plan.h"
#include "app/tray_control.h"
#include "common/clock.h"
#include "common/paths.h"
#include "storage/colour.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>
#include <string>

class QMessageBox;
class QWidget;
class TForm1;

namespace vecernice {

class AlarmPower;
class AlarmSound;
class NotificationAreas;
class PowerBackend;
class WarningSound;
struct ArmedAlarm;
struct ArmingFields;
struct ArmingRefusal;

/// The program's wiring: the one alarm and its tick, the tray, the warning,
/// message, About and alarm-information windows, the players, the power
/// actions and the saved files. The main window is its editor and clock
/// display: it asks for arming, exiting and saving through its signals and
/// knows nothing of the rest.
class Controller final : public QObject, public AlarmHost {
    Q_OBJECT

public:
    /// Wires itself to `mainWindow`, which outlives it, as do the alarm, the
    /// clock, the power service and the notification areas. Timer1 runs once
    /// a window is shown.
    Controller(AlarmState& alarm, const Clock& clock, PowerBackend& power, ProgramPlaces places,
               TForm1& mainWindow, NotificationAreas& areas);
    ~Controller() override;

    /// The alarm tick: every 500 ms while a window of the program is shown;
    /// with none shown, only when the countdown changes.
    void Timer1Timer();
    // The tray menu's commands and the tray icon's click.
    void Zruitalarm1Click();
    void Oaplikaci1Click();
    /// "Konec", and the end of the session: saves and ends the program.
    void Konec1Click();
    void ikonaClick();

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
    /// alarm-info fields to their window where that is made.
    void ShowCountdown(const std::string& countdown, const AlarmInfoFields& info);
    /// Lays out, sets up and opens the warning dialog.
    void ShowWarningDialog(const WarningDue& warning);

    void ConnectMainWindow();
    void ConnectTrayMenu();
    void SetupSystem(PowerBackend& power);
    /// Puts the icon into the notification area; once, after the main
    /// window's first paint or at the first tick, whichever comes first.
    void ShowTrayIcon();

    /// The main window's first show: the saved alarm and the colour scheme.
    void RestoreAtFirstShow();
    /// "Aktivovat": the editor's fields through the arming check.
    void Arm(const ArmingFields& fields);
    /// The accepted arming's commit, the tray menu and the hiding.
    void CommitArmed(const ArmedAlarm& armed);
    void SetColour(vecernice::Colour colour);

    /// The warning box over the main window.
    void ShowWarning(const QString& text, const QString& caption,
                     std::function<void()> dismissed = {});
    /// The general error box: a handler failed; the program goes on.
    void ShowError(const QString& text, std::function<void()> dismissed = {});

    AlarmState& alarm_;
    const Clock& clock_;
    const ProgramPlaces places_;
    TForm1& Form1;
    vecernice::Colour colour_ = SkyBlue;
    TrayControl tray_;
    CloseHandling closing_;
    std::unique_ptr<AlarmSound> MediaPlayer1;
    std::unique_ptr<WarningSound> warningPlayer_; // MediaPlayer1 of Form2
    std::unique_ptr<TickPlan> ticks_;
    std::unique_ptr<AlarmPower> power_;
    // After the players and the tray, whose handlers they reach: they go first.
    SecondaryWindows windows_;
    // The countdown as last shown; the alarm-info window opens with it.
    std::string countdown_;
    // "Opravdu chcete zrušit alarm?" while it waits for an answer.
    QPointer<QMessageBox> cancelQuestion_;
    // The saved alarm is restored once, at the first show or a start in the tray.
    bool restoredAtStart_ = false;
};

} // namespace vecernice
