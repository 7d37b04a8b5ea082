// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "system/sound_module.h"
#include "system/sound_player.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

namespace vecernice {

/// Told whether a file has opened: true when it can be played.
using SoundOpened = std::function<void(bool playable)>;

/// One player "device": opening and playing run in the background; playing
/// runs once, to the end of the file. The player is made at the first Open;
/// when none can be made, every file is unplayable.
class SoundDevice final {
public:
    explicit SoundDevice(SoundPlayers players = SoundModule());
    ~SoundDevice();
    SoundDevice(const SoundDevice&) = delete;
    SoundDevice& operator=(const SoundDevice&) = delete;

    /// Closes the device (silencing it, dropping an open still pending), starts
    /// opening `file` and returns at once. `done` runs later, once, from the
    /// event loop, never before Open returns, not even for a missing file: true
    /// once the file has loaded, false when it cannot be played (missing, a
    /// folder, unreadable, no sound module, not a sound, no progress at all
    /// for a while); the device is then closed. A Close, another Open or the
    /// device's destruction first: `done` never runs. `done` must not destroy
    /// the device. A file the device has prepared is not opened again: it
    /// only has to start.
    void Open(const QString& file, SoundOpened done);
    /// Opens `file` ahead of its Open, for a sound due within a few seconds,
    /// and says nothing of how that went: the Open does. The empty name, or
    /// another file, drops what was prepared. Nothing while the device holds
    /// a sound of its own that has not played to its end.
    void Prepare(const QString& file);
    /// Starts the open file from its beginning and returns at once.
    void Play();
    /// Readies the media back end for a sound due later, so that it plays as
    /// soon as the first one does: loads the sound module and starts the
    /// media framework (whose first start scans its plug-ins) in the
    /// background. Once per device, and not once it has its player; nothing
    /// when the module is missing, which Open reports.
    void WarmUp();
    /// Stops and releases the device, dropping an open still pending.
    void Close();

private:
    /// The player, made at the first call; null when none can be made.
    SoundPlayer* Player();
    [[nodiscard]] bool AtEnd() const { return player_ && player_->AtEnd(); }
    void Opened(bool playable);
    /// Starts loading `file` into the player; false when it cannot be.
    bool Load(const QString& file);

    SoundPlayers players_;
    std::unique_ptr<SoundPlayer> player_;
    QObject context_;      // late reports die with the device
    quint64 opens_ = 0;    // bumped by every Close (and Open): a late report checks it is current
    SoundOpened done_;     // the pending Open's; empty for a preparation nobody has asked for yet
    QString prepared_;     // the file opened ahead of its Open; null when none
    bool opening_ = false; // from Open (or Prepare) until the file has loaded or failed
    bool open_ = false;    // from a successful load until Close or the next Open
    bool warmedUp_ = false;
};

} // namespace vecernice
