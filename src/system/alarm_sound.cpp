// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/alarm_sound.h"

#include <utility>

namespace vecernice {

namespace {

void Run(const std::function<void()>& action) {
    if (action)
        action();
}

} // namespace

AlarmSound::AlarmSound(SoundFailureReport report, SoundPlayers players)
    : report_(std::move(report))
    , device_(std::move(players)) {}

void AlarmSound::PlayAlarmSound(const QString& file, std::function<void()> then) {
    if (file.isEmpty()) {
        Run(then);
        return;
    }
    auto superseded = std::exchange(loading_, std::move(then));
    device_.Open(file, [this, file](bool playable) {
        auto then = std::exchange(loading_, {});
        if (playable) {
            device_.Play();
            Run(then);
            return;
        }
        report_(QStringLiteral("Nelze přehrát soubor ") + file + QLatin1Char('!'),
                QStringLiteral("Nelze přehrát soubor"), [then] { Run(then); });
    });
    // Last: it may play or stop alarm sounds itself.
    Run(superseded);
}

void AlarmSound::StopAlarmSound() {
    auto superseded = std::exchange(loading_, {});
    device_.Close();
    Run(superseded);
}

} // namespace vecernice
