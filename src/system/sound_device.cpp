// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/sound_device.h"

#include <QFileInfo>

#include <utility>

namespace vecernice {

namespace {

// Anything the media back end may read: a pipe or a device too.
bool IsPlayableFile(const QString& file) {
    const QFileInfo info(file);
    return info.exists() && !info.isDir() && info.isReadable();
}

} // namespace

SoundDevice::SoundDevice(SoundPlayers players)
    : players_(std::move(players)) {}

SoundDevice::~SoundDevice() {
    Close();
}

SoundPlayer* SoundDevice::Player() {
    if (!player_ && players_.make)
        player_ = players_.make();
    return player_.get();
}

void SoundDevice::WarmUp() {
    if (std::exchange(warmedUp_, true) || player_)
        return;
    if (players_.warmUp)
        players_.warmUp();
}

bool SoundDevice::Load(const QString& file) {
    SoundPlayer* const player = IsPlayableFile(file) ? Player() : nullptr;
    if (!player)
        return false;
    opening_ = true;
    player->Load(QFileInfo(file).absoluteFilePath(), [this](bool playable) { Opened(playable); });
    return true;
}

void SoundDevice::Open(const QString& file, SoundOpened done) {
    if (!prepared_.isNull() && prepared_ == file && (opening_ || open_)) {
        prepared_ = QString();
        if (opening_) {
            done_ = std::move(done);
            return;
        }
        QMetaObject::invokeMethod(
            &context_,
            [this, open = opens_, done = std::move(done)] {
                if (open == opens_)
                    done(true);
            },
            Qt::QueuedConnection);
        return;
    }
    Close();
    if (Load(file)) {
        done_ = std::move(done);
        return;
    }
    // Told from the event loop like any other failure, so that callers never
    // see `done` inside Open.
    opening_ = true;
    QMetaObject::invokeMethod(
        &context_,
        [this, open = opens_, done = std::move(done)] {
            if (open == opens_) {
                opening_ = false;
                done(false);
            }
        },
        Qt::QueuedConnection);
}

void SoundDevice::Prepare(const QString& file) {
    if (file == prepared_ && !file.isEmpty())
        return;
    if (prepared_.isNull()) {
        // The device's own sound, asked for and not over yet, comes first.
        if (file.isEmpty() || ((open_ || opening_) && !AtEnd()))
            return;
    }
    Close();
    if (file.isEmpty())
        return;
    // Kept when it cannot even start loading: the Open reports it, and the
    // ticks until then do not try again.
    prepared_ = file;
    (void)Load(file);
}

void SoundDevice::Opened(bool playable) {
    opening_ = false;
    open_ = playable;
    if (!playable && player_)
        player_->Unload();
    // A preparation nobody has asked for yet keeps its outcome for the Open:
    // a failure is found again then, and reported.
    if (const auto done = std::exchange(done_, {}))
        done(playable);
}

void SoundDevice::Play() {
    if (open_)
        player_->Play();
}

void SoundDevice::Close() {
    ++opens_;
    done_ = {};
    prepared_ = QString();
    opening_ = false;
    open_ = false;
    if (player_)
        player_->Unload();
}

} // namespace vecernice
