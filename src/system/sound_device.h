// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "system/sound_player.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

namespace vecernice {

/// Told whether a file has opened: true when it can be played.
using SoundOpened = std::function<void(bool playable)>;

/// One player "device": opening and playing run in the background; playing
/// runs once, to the end of the file. The player comes from the sound module,
/// loaded at the first Open; a module that cannot be loaded makes every file
/// unplayable.
class SoundDevice final {
public:
    /// `modulePath`: the sound module; by default the one beside the program.
    explicit SoundDevice(QString modulePath = {});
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
    /// background. Once per device; nothing when the module is missing, which
    /// Open reports.
    void WarmUp();
    /// Stops and releases the device, dropping an open still pending.
    void Close();
    /// True from a successful open (or preparation) until Close or the next Open.
    [[nodiscard]] bool IsOpen() const { return open_; }
    /// True from Open (or Prepare) until the file has loaded or failed, or the
    /// device is closed.
    [[nodiscard]] bool IsOpening() const { return opening_; }

    /// For watching the player: the file it holds (empty when none), whether
    /// it plays, whether it has played to the end, and how far it is (ms).
    [[nodiscard]] QString Source() const;
    [[nodiscard]] bool IsPlaying() const;
    [[nodiscard]] bool AtEnd() const;
    [[nodiscard]] qint64 Position() const;

private:
    /// The player, made at the first call; null when the module is missing.
    SoundPlayer* Player();
    [[nodiscard]] const QString& ModulePath();
    void Opened(bool playable);
    /// Starts loading `file` into the player; false when it cannot be.
    bool Load(const QString& file);

    QString modulePath_;
    std::unique_ptr<SoundPlayer> player_;
    QObject context_;   // late reports die with the device
    quint64 opens_ = 0; // bumped by every Close (and Open): a late report checks it is current
    SoundOpened done_;  // the pending Open's; empty for a preparation nobody has asked for yet
    QString prepared_;  // the file opened ahead of its Open; null when none
    bool opening_ = false;
    bool open_ = false;
    bool warmedUp_ = false;
};

} // namespace vecernice
