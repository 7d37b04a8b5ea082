#pragma once

#include "system/sound_device.h"
#include "system/sound_failure.h"

namespace vecernice {

/// The alarm player of the main window.
class AlarmSound final {
public:
    explicit AlarmSound(SoundFailureReport report);

    /// Plays `file` in the background, silencing the previous alarm sound. The
    /// empty text plays nothing. Returns once the sound has started, or after
    /// reporting "Nelze přehrát soubor <file>!" once when it cannot be played.
    void PlayAlarmSound(const QString& file);
    /// Stops and releases the alarm sound; does nothing when none is open.
    void StopAlarmSound();
    /// The player, for watching its state.
    [[nodiscard]] const SoundDevice& Device() const { return device_; }

private:
    SoundFailureReport report_;
    SoundDevice device_;
};

} // namespace vecernice
