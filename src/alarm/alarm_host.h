// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <string>

namespace vecernice {

struct EventKindRow;

/// What must happen in order when an alarm fires or is cancelled: the steps
/// that follow a sound or a box. The tick itself tells what it found as data
/// (TickResult). The controller's AlarmSteps unit implements it; tests use a
/// recording fake. No call waits for the user: what follows a box is handed
/// over as a continuation, and ticks go on running while a box or the warning
/// dialog is open.
class AlarmHost {
public:
    virtual ~AlarmHost() = default;

    /// Takes the warning dialog off the screen if it is shown; does nothing
    /// when it is hidden. Must not run an event loop.
    virtual void CloseWarningDialog() = 0;
    /// Hides the alarm-info window; does nothing when it is hidden.
    virtual void HideAlarmInfoWindow() = 0;

    /// Starts the alarm sound (path not empty) without waiting for its end, and
    /// runs `then` once it has started. When the file cannot be opened, shows
    /// the "Nelze přehrát soubor" box and runs `then` once it is dismissed.
    /// `then` runs exactly once, also when another sound replaces this one.
    virtual void PlayAlarmSound(const std::string& path, std::function<void()> then) = 0;
    /// Carries out the action of `kind` for an alarm that fired: the message
    /// window with `message` and without waiting, or the kind's power action.
    virtual void CarryOutEvent(const EventKindRow& kind, const std::string& message) = 0;

    /// Modal question box with Yes and No; returns at once and calls `answered`
    /// with true only when the answer is Yes.
    virtual void AskYesNo(const std::string& text, const std::string& caption,
                          std::function<void(bool yes)> answered) = 0;
    /// Modal information box with OK; returns at once.
    virtual void ShowInformation(const std::string& text, const std::string& caption) = 0;
};

} // namespace vecernice
