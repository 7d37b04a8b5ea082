// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/warning_sound.h"

#include <QFileInfo>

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
        // A file that is there but will not play is not said to be missing:
        // it gets the alarm sound's box.
        if (QFileInfo::exists(file))
            report_(QStringLiteral("Nelze přehrát soubor ") + file + QLatin1Char('!'),
                    QStringLiteral("Nelze přehrát soubor"), [] {});
        else
            report_(QStringLiteral("Soubor ") + file + QStringLiteral(" neexistuje!"),
                    QStringLiteral("Soubor neexistuje"), [] {});
    });
}

} // namespace vecernice
