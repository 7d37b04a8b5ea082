// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/sound_device.h"

#include "common/paths.h"

#include <QFileInfo>
#include <QLibrary>

#include <utility>

namespace vecernice {

namespace {

// Anything the media back end may read: a pipe or a device too.
bool IsPlayableFile(const QString& file) {
    const QFileInfo info(file);
    return info.exists() && !info.isDir() && info.isReadable();
}

/// The module's player factory; the module stays loaded for good.
CreateSoundPlayer LoadSoundModule(const QString& path) {
    QLibrary module(path);
    const auto create =
        reinterpret_cast<CreateSoundPlayer>(module.resolve(CreateSoundPlayerSymbol));
    if (!create)
        qWarning("No sound can be played: %s", qPrintable(module.errorString()));
    return create;
}

} // namespace

SoundDevice::SoundDevice(QString modulePath)
    : modulePath_(std::move(modulePath)) {}

SoundDevice::~SoundDevice() {
    Close();
}

const QString& SoundDevice::ModulePath() {
    // Found at the first sound, not with the device: devices are made at start-up.
    if (modulePath_.isEmpty())
        modulePath_ = QString::fromStdString(ProgramFolder()) + QLatin1Char('/') +
                      QLatin1String(SoundModuleFileName);
    return modulePath_;
}

SoundPlayer* SoundDevice::Player() {
    if (!player_) {
        if (const auto create = LoadSoundModule(ModulePath()))
            player_.reset(create());
    }
    return player_.get();
}

void SoundDevice::WarmUp() {
    if (std::exchange(warmedUp_, true) || player_)
        return;
    const auto warmUp =
        reinterpret_cast<WarmUpSound>(QLibrary(ModulePath()).resolve(WarmUpSoundSymbol));
    if (warmUp)
        warmUp();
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

QString SoundDevice::Source() const {
    return player_ ? player_->Source() : QString();
}

bool SoundDevice::IsPlaying() const {
    return player_ && player_->IsPlaying();
}

bool SoundDevice::AtEnd() const {
    return player_ && player_->AtEnd();
}

qint64 SoundDevice::Position() const {
    return player_ ? player_->Position() : 0;
}

} // namespace vecernice
