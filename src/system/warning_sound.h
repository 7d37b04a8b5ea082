// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "system/sound_device.h"
#include "system/sound_failure.h"
#include "system/sound_module.h"

namespace vecernice {

/// The warning's player (the warning window's `MediaPlayer1`, held by the
/// controller); it holds the file it plays.
class WarningSound final {
public:
    explicit WarningSound(SoundFailureReport report, SoundPlayers players = SoundModule());

    /// Records the file the next PlayWarningSound plays; the empty text means none.
    void SetFileName(const QString& file) { fileName_ = file; }
    /// Opens the sound of a warning due within a few seconds ahead, so that
    /// at its moment it only has to start; the empty name drops it.
    void Prepare(const QString& file) { device_.Prepare(file); }
    /// Plays the recorded file in the background, silencing the previous
    /// warning sound (and dropping one still loading); nothing when the name
    /// is empty. Returns at once; when the file cannot be played, reports
    /// once, later, from the event loop: "Soubor <file> neexistuje!" when it
    /// is not there, else "Nelze přehrát soubor <file>!".
    void PlayWarningSound();

private:
    SoundFailureReport report_;
    SoundDevice device_;
    QString fileName_;
};

} // namespace vecernice
