// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "alarm/warning_layout.h"

#include <functional>
#include <string>

namespace vecernice {

/// What the alarm tick and the cancel command need of the user interface.
/// The main window implements it; tests use a recording fake. No call waits
/// for the user: what follows a box is handed over as a continuation, and
/// ticks go on running while a box or the warning dialog is open.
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

    /// Takes the warning dialog off the screen if it is shown; does nothing
    /// when it is hidden. Must not run an event loop.
    virtual void CloseWarningDialog() = 0;
    /// Shows or hides the tray menu item Zruitalarm1 ("Zrušit alarm").
    virtual void SetCancelItemVisible(bool visible) = 0;
    /// Starts the alarm sound (path not empty) without waiting for its end, and
    /// runs `then` once it has started. When the file cannot be opened, shows
    /// the "Nelze přehrát soubor" box and runs `then` once it is dismissed.
    /// `then` runs exactly once, also when another sound replaces this one.
    virtual void PlayAlarmSound(const std::string& path, std::function<void()> then) = 0;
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
    /// Shows the warning dialog, modal to the program's other windows (never
    /// to the tray), and returns at once.
    virtual void ShowWarningDialog() = 0;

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

    /// Modal question box with Yes and No; returns at once and calls `answered`
    /// with true only when the answer is Yes.
    virtual void AskYesNo(const std::string& text, const std::string& caption,
                          std::function<void(bool yes)> answered) = 0;
    /// Modal information box with OK; returns at once.
    virtual void ShowInformation(const std::string& text, const std::string& caption) = 0;
};

} // namespace vecernice
