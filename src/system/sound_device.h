#pragma once

#include "system/sound_player.h"

#include <QString>

#include <memory>

namespace vecernice {

/// One player "device": opening is synchronous (it returns once the file has
/// loaded or failed), playing runs in the background, once, to the end of the
/// file. The player comes from the sound module, loaded at the first Open; a
/// module that cannot be loaded makes every file unplayable.
class SoundDevice final {
public:
    /// `modulePath`: the sound module; by default the one beside the program.
    explicit SoundDevice(QString modulePath = {});
    ~SoundDevice();
    SoundDevice(const SoundDevice&) = delete;
    SoundDevice& operator=(const SoundDevice&) = delete;

    /// Releases a device still open (silencing it), then opens `file`; waits at
    /// most a few seconds. False when the file cannot be played; the device is
    /// then closed and stopped.
    [[nodiscard]] bool Open(const QString& file);
    /// Starts the open file from its beginning and returns at once.
    void Play();
    /// Stops and releases the device; does nothing when none is open.
    void Close();
    /// True from a successful Open until Close or a failed Open.
    [[nodiscard]] bool IsOpen() const { return open_; }

    /// For watching the player: the file it holds (empty when none), whether
    /// it plays, whether it has played to the end, and how far it is (ms).
    [[nodiscard]] QString Source() const;
    [[nodiscard]] bool IsPlaying() const;
    [[nodiscard]] bool AtEnd() const;
    [[nodiscard]] qint64 Position() const;

private:
    /// The player, made at the first call; null when the module is missing.
    SoundPlayer* Player();

    QString modulePath_;
    std::unique_ptr<SoundPlayer> player_;
    bool open_ = false;
};

} // namespace vecernice
