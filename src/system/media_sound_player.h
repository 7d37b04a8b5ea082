#pragma once

#include "system/sound_player.h"

#include <QAudioOutput>
#include <QMediaPlayer>

#include <memory>

namespace vecernice {

/// A player on Qt Multimedia's GStreamer back end. It lives in the sound
/// module, which the program loads at the first sound: the media libraries
/// cost start-up time and memory, and most alarms play no sound.
class MediaSoundPlayer final : public SoundPlayer {
public:
    MediaSoundPlayer();
    ~MediaSoundPlayer() override;

    [[nodiscard]] bool Load(const QString& absoluteFile) override;
    void Play() override;
    void Unload() override;
    [[nodiscard]] QString Source() const override;
    [[nodiscard]] bool IsPlaying() const override;
    [[nodiscard]] bool AtEnd() const override;
    [[nodiscard]] qint64 Position() const override;

private:
    [[nodiscard]] bool WaitUntilLoaded();

    std::unique_ptr<QAudioOutput> output_; // first: it picks the media back end
    std::unique_ptr<QMediaPlayer> player_;
};

} // namespace vecernice
