// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/warning_sound.h"

#include <utility>

namespace vecernice {

WarningSound::WarningSound(SoundFailureReport report, SoundPlayers players)
    : report_(std::move(report))
    , device_(std::move(players)) {}

void WarningSound::PlayWarningSound() {
    if (fileName_.isEmpty())
        return;
    device_.Open(fileName_, [this, file = fileName_](bool playable) {
        if (playable) {
            device_.Play();
            return;
        }
        // The same text whatever the cause, as the user has always seen it.
        report_(QStringLiteral("Soubor ") + file + QStringLiteral(" neexistuje!"),
                QStringLiteral("Soubor neexistuje"), [] {});
    });
}

} // namespace vecernice
