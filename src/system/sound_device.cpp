#include "system/sound_device.h"

#include <QEventLoop>
#include <QFileInfo>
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

bool IsPlayableFile(const QString& file) {
    const QFileInfo info(file);
    return info.exists() && info.isFile() && info.isReadable();
}

} // namespace

SoundDevice::SoundDevice(QObject* parent)
    : QObject(parent) {}

QMediaPlayer& SoundDevice::Player() const {
    if (!player_) {
        ChooseGStreamerBackend();
        output_ = std::make_unique<QAudioOutput>();
        player_ = std::make_unique<QMediaPlayer>();
        player_->setAudioOutput(output_.get());
    }
    return *player_;
}

SoundDevice::~SoundDevice() {
    Close();
}

bool SoundDevice::Open(const QString& file) {
    Close();
    if (!IsPlayableFile(file))
        return false;
    Player().setSource(QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath()));
    if (!WaitUntilLoaded()) {
        Close();
        return false;
    }
    open_ = true;
    return true;
}

bool SoundDevice::WaitUntilLoaded() {
    QMediaPlayer& player = Player();
    const auto settled = [&player] {
        const auto status = player.mediaStatus();
        return player.error() != QMediaPlayer::NoError || status == QMediaPlayer::LoadedMedia ||
               status == QMediaPlayer::InvalidMedia || status == QMediaPlayer::BufferedMedia;
    };
    if (!settled()) {
        QEventLoop loop;
        QTimer limit;
        limit.setSingleShot(true);
        connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
        const auto check = [&] {
            if (settled())
                loop.quit();
        };
        connect(&player, &QMediaPlayer::mediaStatusChanged, &loop, check);
        connect(&player, &QMediaPlayer::errorOccurred, &loop, check);
        limit.start(LoadTimeoutMs);
        // Timers keep running meanwhile; the user's clicks wait for the sound.
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    return player.error() == QMediaPlayer::NoError &&
           (player.mediaStatus() == QMediaPlayer::LoadedMedia ||
            player.mediaStatus() == QMediaPlayer::BufferedMedia);
}

void SoundDevice::Play() {
    if (open_)
        player_->play();
}

void SoundDevice::Close() {
    if (!player_ || (player_->source().isEmpty() && !open_))
        return;
    player_->stop();
    player_->setSource(QUrl());
    open_ = false;
}

} // namespace vecernice
