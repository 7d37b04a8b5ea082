// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "system/sound_player.h"

#include <QString>

#include <chrono>
#include <functional>
#include <memory>

namespace vecernice {

/// Where a sound device's player comes from.
struct SoundPlayers {
    /// Makes the player, at the device's first sound; null when none can be made.
    std::function<std::unique_ptr<SoundPlayer>()> make;
    /// Readies the media back end in the background for a sound due later.
    std::function<void()> warmUp;
};

/// The players of the sound module at `path`, by default the one beside the
/// program file, each giving up a load after `stallLimit` without progress.
/// The module is loaded at the first sound and stays loaded; one that cannot
/// be loaded makes no player (with a warning) and warms up nothing.
[[nodiscard]] SoundPlayers SoundModule(QString path = {},
                                       std::chrono::milliseconds stallLimit = SoundStallLimit);

} // namespace vecernice
