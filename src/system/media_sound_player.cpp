// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/media_sound_player.h"

#include "system/media_backend.h"
#include "system/source_gate.h"

#include <QUrl>

#include <utility>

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
    StartMediaBackend();
    output_ = std::make_unique<QAudioOutput>();
    player_ = std::make_unique<QMediaPlayer>();
    player_->setAudioOutput(output_.get());

    limit_.setSingleShot(true);
    QObject::connect(&limit_, &QTimer::timeout, &limit_, [this] {
        if (loaded_)
            FinishLoad(false);
    });
    // The load is judged from the event loop, never inside a call into the
    // back end: it may report during setSource, and the caller's callback may
    // unload or load again.
    QObject::connect(
        player_.get(), &QMediaPlayer::mediaStatusChanged, player_.get(), [this] { CheckLoad(); },
        Qt::QueuedConnection);
    QObject::connect(player_.get(), &QMediaPlayer::errorOccurred, player_.get(), [this] {
        // Noted as it comes: error() may still hold an earlier file's error.
        if (!loaded_)
            return;
        failed_ = true;
        QMetaObject::invokeMethod(
            player_.get(), [this] { CheckLoad(); }, Qt::QueuedConnection);
    });
}

MediaSoundPlayer::~MediaSoundPlayer() = default;

void MediaSoundPlayer::Load(const QString& absoluteFile, SoundLoaded loaded) {
    Unload();
    failed_ = false;
    loaded_ = std::move(loaded);
    {
        const SourceGate gate;
        player_->setSource(QUrl::fromLocalFile(absoluteFile));
    }
    limit_.start(LoadTimeoutMs);
    // For a load that settled inside setSource.
    QMetaObject::invokeMethod(
        player_.get(), [this] { CheckLoad(); }, Qt::QueuedConnection);
}

void MediaSoundPlayer::CheckLoad() {
    if (!loaded_)
        return;
    const auto status = player_->mediaStatus();
    if (failed_ || status == QMediaPlayer::InvalidMedia)
        FinishLoad(false);
    else if (status == QMediaPlayer::LoadedMedia || status == QMediaPlayer::BufferedMedia)
        FinishLoad(true);
}

void MediaSoundPlayer::FinishLoad(bool playable) {
    limit_.stop();
    const auto loaded = std::exchange(loaded_, {});
    loaded(playable);
}

void MediaSoundPlayer::Play() {
    player_->play();
}

void MediaSoundPlayer::Unload() {
    limit_.stop();
    loaded_ = {};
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

extern "C" Q_DECL_EXPORT void vecernice_warm_up_sound() {
    vecernice::WarmUpMediaBackend();
}
