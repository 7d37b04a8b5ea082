// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <chrono>
#include <functional>

namespace vecernice {

/// Told whether a file has loaded: true when it can be played.
using SoundLoaded = std::function<void(bool playable)>;

/// One media player, as the sound module makes it. Loading and playing run in
/// the background; nothing here waits for the media back end.
class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;

    /// Starts loading `absoluteFile` and returns at once. `loaded` runs later,
    /// once, from the event loop (never before Load returns): true once the
    /// file has loaded and waits, paused, to start; false when the media back
    /// end cannot play it, or when the load has made no progress at all for a
    /// while (a file that is merely slow to come is waited for). Another Load,
    /// an Unload or the player's destruction before then
    /// supersedes this load: `loaded` never runs and the file never plays.
    /// `loaded` must not destroy the player.
    virtual void Load(const QString& absoluteFile, SoundLoaded loaded) = 0;
    /// Starts the loaded file from its beginning and returns at once.
    virtual void Play() = 0;
    /// Stops and forgets the file, dropping a load still pending.
    virtual void Unload() = 0;
    /// True once the file has played to its end, until the next Load or Unload.
    [[nodiscard]] virtual bool AtEnd() const = 0;
};

/// How long a load may make no progress at all before it is given up. A disk
/// that spins up or a network share that reconnects moves within a few
/// seconds; a file that is merely slow to come keeps moving.
inline constexpr std::chrono::milliseconds SoundStallLimit{15000};

/// The function the sound module exports, by this name, to make a player
/// that gives up a load after `stallLimitMs` without progress.
using CreateSoundPlayer = SoundPlayer* (*)(long long stallLimitMs);
inline constexpr char CreateSoundPlayerSymbol[] = "vecernice_create_sound_player";
/// The function the sound module exports, by this name, to ready the media
/// back end in the background for a sound due later.
using WarmUpSound = void (*)();
inline constexpr char WarmUpSoundSymbol[] = "vecernice_warm_up_sound";
/// The module's file, beside the program file.
inline constexpr char SoundModuleFileName[] = "libvecernice_sound.so";

} // namespace vecernice
