#include "system/media_sound_player.h"

#include <QEventLoop>
#include <QTimer>
#include <QUrl>

namespace vecernice {

namespace {

// Long enough for GStreamer to find a decoder, short enough for an alarm.
constexpr int LoadTimeoutMs = 5000;

// Qt's FFmpeg back end aborts here when there is no audio device; GStreamer
// plays MIDI too. The choice must be made before the first QMediaPlayer.
void ChooseGStreamerBackend() {
    if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND"))
        qputenv("QT_MEDIA_BACKEND", "gstreamer");
}

} // namespace

MediaSoundPlayer::MediaSoundPlayer() {
    ChooseGStreamerBackend();
    output_ = std::make_unique<QAudioOutput>();
    player_ = std::make_unique<QMediaPlayer>();
    player_->setAudioOutput(output_.get());
}

MediaSoundPlayer::~MediaSoundPlayer() = default;

bool MediaSoundPlayer::Load(const QString& absoluteFile) {
    player_->setSource(QUrl::fromLocalFile(absoluteFile));
    return WaitUntilLoaded();
}

bool MediaSoundPlayer::WaitUntilLoaded() {
    QMediaPlayer& player = *player_;
    const auto settled = [&player] {
        const auto status = player.mediaStatus();
        return player.error() != QMediaPlayer::NoError || status == QMediaPlayer::LoadedMedia ||
               status == QMediaPlayer::InvalidMedia || status == QMediaPlayer::BufferedMedia;
    };
    if (!settled()) {
        QEventLoop loop;
        QTimer limit;
        limit.setSingleShot(true);
        QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
        const auto check = [&] {
            if (settled())
                loop.quit();
        };
        QObject::connect(&player, &QMediaPlayer::mediaStatusChanged, &loop, check);
        QObject::connect(&player, &QMediaPlayer::errorOccurred, &loop, check);
        limit.start(LoadTimeoutMs);
        // Timers keep running meanwhile; the user's clicks wait for the sound.
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    return player.error() == QMediaPlayer::NoError &&
           (player.mediaStatus() == QMediaPlayer::LoadedMedia ||
            player.mediaStatus() == QMediaPlayer::BufferedMedia);
}

void MediaSoundPlayer::Play() {
    player_->play();
}

void MediaSoundPlayer::Unload() {
    player_->stop();
    player_->setSource(QUrl());
}

QString MediaSoundPlayer::Source() const {
    return player_->source().toLocalFile();
}

bool MediaSoundPlayer::IsPlaying() const {
    return player_->playbackState() == QMediaPlayer::PlayingState;
}

bool MediaSoundPlayer::AtEnd() const {
    return player_->mediaStatus() == QMediaPlayer::EndOfMedia;
}

qint64 MediaSoundPlayer::Position() const {
    return player_->position();
}

} // namespace vecernice

extern "C" Q_DECL_EXPORT vecernice::SoundPlayer* vecernice_create_sound_player() {
    return new vecernice::MediaSoundPlayer();
}
