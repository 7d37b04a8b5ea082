// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "system/sound_device.h"
#include "system/sound_failure.h"
#include "system/sound_module.h"

#include <functional>

namespace vecernice {

/// The alarm's player (the main window's `MediaPlayer1`, held by the controller).
class AlarmSound final {
public:
    explicit AlarmSound(SoundFailureReport report, SoundPlayers players = SoundModule());

    /// Plays `file` in the background, silencing the previous alarm sound, and
    /// returns at once. `then` (may be empty) runs once the sound has started,
    /// or, when the file cannot be played, once the user has dismissed the
    /// report "Nelze přehrát soubor <file>!". Both come from the event loop.
    /// Only two run before this returns: `then` for the empty name, which
    /// plays nothing and leaves the previous sound and a play still loading
    /// alone; and the `then` of a previous play still loading, whose sound is
    /// dropped, once this play has begun. `then` must not destroy this player.
    void PlayAlarmSound(const QString& file, std::function<void()> then);
    /// Readies the player for an alarm sound due later, in the background.
    void WarmUp() { device_.WarmUp(); }
    /// Opens the sound of an alarm due within a few seconds ahead, so that at
    /// its moment it only has to start; the empty name drops it.
    void Prepare(const QString& file) { device_.Prepare(file); }
    /// Stops and releases the alarm sound; a play still loading loses its
    /// sound, and its `then` runs at once.
    void StopAlarmSound();

    // Destroying the player drops the `then` of a play still loading: it is
    // gone with the program. A report already shown keeps its own.

private:
    SoundFailureReport report_;
    SoundDevice device_;
    std::function<void()> loading_; // the `then` of the play still loading
};

} // namespace vecernice
