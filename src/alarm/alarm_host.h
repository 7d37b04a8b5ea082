#pragma once

#include "alarm/warning_layout.h"

#include <string>

namespace vecernice {

/// What the alarm tick and the cancel command need of the user interface.
/// The main window implements it; tests use a recording fake. Every "modal"
/// call may run further ticks nested inside it before it returns.
class AlarmHost {
public:
    virtual ~AlarmHost() = default;

    // Tick steps 1 and 2.

    /// Rewrites the clock and date line with the current time.
    virtual void UpdateClockLine() = 0;
    /// Rewrites the name-day banner with the tick wording; does nothing while
    /// the banner shows the missing names.dat text.
    virtual void UpdateNameDayBannerOnTick() = 0;

    // Firing and cancelling.

    /// Takes the warning dialog off the screen if it is shown, ending its modal
    /// wait; does nothing when it is hidden. Must not run an event loop.
    virtual void CloseWarningDialog() = 0;
    /// Shows or hides the tray menu item Zruitalarm1 ("Zrušit alarm").
    virtual void SetCancelItemVisible(bool visible) = 0;
    /// Starts the alarm sound (path not empty) without waiting for its end. When
    /// the file cannot be opened, shows the modal "Nelze přehrát soubor" box and
    /// returns once it is dismissed; ticks run nested meanwhile.
    virtual void PlayAlarmSound(const std::string& path) = 0;
    /// Puts the text into the message window and shows it without waiting.
    virtual void ShowMessageWindow(const std::string& text) = 0;
    /// The log-off action; ends the program by closing the main window.
    virtual void LogOffUser() = 0;
    /// The standby action; the program keeps running.
    virtual void EnterStandby() = 0;
    /// The restart action; ends the program by closing the main window.
    virtual void RestartComputer() = 0;
    /// The power-off action; ends the program by closing the main window.
    virtual void PowerOffComputer() = 0;
    /// The hibernate action.
    virtual void HibernateComputer() = 0;

    // The warning dialog, in the order the tick prepares it.

    /// Sets the dialog's Label1 (sized to its text) to the warning line.
    virtual void SetWarningLineText(const std::string& text) = 0;
    /// The pixel width that Label1 takes for its current text.
    [[nodiscard]] virtual int WarningLineWidth() const = 0;
    /// Applies the widths and button positions computed from that width.
    virtual void ApplyWarningDialogLayout(const WarningDialogLayout& layout) = 0;
    /// Sets the file the dialog's own player plays when it is shown; empty: none.
    virtual void SetWarningSoundFile(const std::string& path) = 0;
    /// Shows the warning dialog modally and returns when it is closed from
    /// anywhere (its buttons, CloseWarningDialog); ticks run nested meanwhile.
    virtual void ShowWarningDialogModal() = 0;

    // Tray hint and alarm-info window.

    /// Sets the tray icon's hint.
    virtual void SetTrayHint(const std::string& text) = 0;
    /// The tray icon's hint as last written.
    [[nodiscard]] virtual std::string TrayHint() const = 0;
    /// Sets the alarm-info window's "Za" (Edit1) and "Co" (Edit2) fields.
    virtual void SetAlarmInfoFields(const std::string& za, const std::string& co) = 0;
    /// Shows the alarm-info window without waiting and brings it to the front.
    virtual void ShowAlarmInfoWindow() = 0;
    /// Hides the alarm-info window; does nothing when it is hidden.
    virtual void HideAlarmInfoWindow() = 0;

    // Message boxes of the cancel command, owned by the main window.

    /// Modal question box with Yes and No; true only when the answer is Yes.
    /// Ticks run nested meanwhile.
    [[nodiscard]] virtual bool AskYesNo(const std::string& text, const std::string& caption) = 0;
    /// Modal information box with OK; ticks run nested meanwhile.
    virtual void ShowInformation(const std::string& text, const std::string& caption) = 0;
};

} // namespace vecernice
