// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "system/sound_player.h"

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QTimer>

#include <memory>

namespace vecernice {

/// A player on Qt Multimedia's GStreamer back end. It lives in the sound
/// module, which the program loads at the first sound: the media libraries
/// cost start-up time and memory, and most alarms play no sound.
class MediaSoundPlayer final : public SoundPlayer {
public:
    MediaSoundPlayer();
    ~MediaSoundPlayer() override;

    void Load(const QString& absoluteFile, SoundLoaded loaded) override;
    void Play() override;
    void Unload() override;
    [[nodiscard]] QString Source() const override;
    [[nodiscard]] bool IsPlaying() const override;
    [[nodiscard]] bool AtEnd() const override;
    [[nodiscard]] qint64 Position() const override;

private:
    /// Reports the pending load once it has loaded or failed.
    void CheckLoad();
    void FinishLoad(bool playable);

    std::unique_ptr<QAudioOutput> output_; // first: it picks the media back end
    std::unique_ptr<QMediaPlayer> player_;
    QTimer limit_;
    SoundLoaded loaded_;  // set while a load is pending
    bool failed_ = false; // the back end reported an error for the pending load
};

} // namespace vecernice
