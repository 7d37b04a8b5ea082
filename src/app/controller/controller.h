// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "alarm/alarm_state.h"
#include "app/controller/alarm_owner.h"
#include "app/controller/close_handling.h"
#include "app/controller/secondary_windows.h"
#include "app/controller/shown_windows.h"
#include "app/controller/tray_control.h"
#include "common/clock.h"
#include "common/paths.h"
#include "storage/alarm_store.h"
#include "storage/colour.h"
#include "system/sound_module.h"
#include "windows/program_modality.h"

#include <QObject>

#include <functional>
#include <memory>

class TForm1;

namespace vecernice {

class AlarmArming;
class AlarmPower;
class AlarmSound;
class AlarmSteps;
class NotificationAreas;
class DesktopPower;
class PowerBackend;
class StartCommands;
class TickPlan;
class WarningSound;

/// The services that carry out the power actions and keep sleep away.
struct PowerServices {
    PowerBackend& system;  ///< the system's power and session service
    DesktopPower& desktop; ///< the desktop's power managers
};

/// The program's wiring: the one alarm and its tick, the tray, the warning,
/// message, About and alarm-information windows, the players, the power
/// actions and the saved files. The main window is its editor and clock
/// display: it asks for arming, exiting and saving through its signals and
/// knows nothing of the rest.
class Controller final : public QObject {
    Q_OBJECT

public:
    /// Wires itself to `mainWindow`, which outlives it, as do the alarm, the
    /// clock, the power services, the store's backends and the notification
    /// areas. The alarm and the warning sound play on `sounds`. Timer1 runs once a window is shown.
    Controller(AlarmState& alarm, const Clock& clock, PowerServices power, StoreBackends store,
               ProgramPlaces places, TForm1& mainWindow, NotificationAreas& areas,
               SoundPlayers sounds);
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

    /// What the command line and the session bus ask of the program.
    [[nodiscard]] StartCommands& Commands() { return *commands_; }

Q_SIGNALS:
    /// The program is to end: the application leaves its event loop.
    void terminateRequested();

private:
    void ConnectMainWindow();
    void ConnectTrayMenu();
    void SetupSystem(PowerServices power, const SoundPlayers& sounds);
    /// Puts the icon into the notification area; once, after the main
    /// window's first paint or at the first tick, whichever comes first.
    void ShowTrayIcon();

    /// The main window's first show: the saved alarm and the colour scheme.
    void RestoreAtFirstShow();
    /// What follows each change of the alarm: the store and the login entry
    /// first, so that nothing after them can lose it; then the tray's cancel
    /// item, the sleep inhibitions and the tick.
    void FollowAlarm(AlarmOwner::Change change);
    void SetColour(vecernice::Colour colour);

    /// The warning box over the main window.
    void ShowWarning(const QString& text, const QString& caption,
                     std::function<void()> dismissed = {});
    /// The general error box: a handler failed; the program goes on.
    void ShowError(const QString& text, std::function<void()> dismissed = {});

    const Clock& clock_;
    AlarmOwner alarm_;
    const ProgramPlaces places_;
    const StoreBackends store_;
    TForm1& Form1;
    vecernice::Colour colour_ = SkyBlue;
    // Before every window and box, which they gate and follow.
    ProgramModality modality_;
    ShownWindows shown_;
    TrayControl tray_;
    CloseHandling closing_;
    std::unique_ptr<AlarmSound> MediaPlayer1;
    std::unique_ptr<WarningSound> warningPlayer_; // MediaPlayer1 of Form2
    std::unique_ptr<TickPlan> ticks_;
    std::unique_ptr<AlarmPower> power_;
    std::unique_ptr<AlarmSteps> steps_;
    std::unique_ptr<AlarmArming> arming_;
    std::unique_ptr<StartCommands> commands_;
    // After the players, the steps and the tray, whose handlers they reach:
    // they go first.
    SecondaryWindows windows_;
    // The saved alarm is restored once, at the first show or a start in the tray.
    bool restoredAtStart_ = false;
};

} // namespace vecernice
