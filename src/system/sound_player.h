#pragma once

#include <QString>
#include <QtGlobal>

namespace vecernice {

/// One media player, as the sound module makes it. Opening a file waits until
/// it has loaded or failed; playing runs in the background, once, to the end.
class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;

    /// Loads `absoluteFile`, waiting at most a few seconds; false when it
    /// cannot be played.
    [[nodiscard]] virtual bool Load(const QString& absoluteFile) = 0;
    /// Starts the loaded file from its beginning and returns at once.
    virtual void Play() = 0;
    /// Stops and forgets the file.
    virtual void Unload() = 0;

    /// The file loaded or being loaded; empty when none.
    [[nodiscard]] virtual QString Source() const = 0;
    [[nodiscard]] virtual bool IsPlaying() const = 0;
    /// True once the file has played to its end.
    [[nodiscard]] virtual bool AtEnd() const = 0;
    /// Milliseconds played.
    [[nodiscard]] virtual qint64 Position() const = 0;
};

/// The function the sound module exports, by this name, to make a player.
using CreateSoundPlayer = SoundPlayer* (*)();
inline constexpr char CreateSoundPlayerSymbol[] = "vecernice_create_sound_player";
/// The module's file, beside the program file.
inline constexpr char SoundModuleFileName[] = "libvecernice_sound.so";

} // namespace vecernice
