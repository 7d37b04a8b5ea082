#include "system/alarm_sound.h"

#include <utility>

namespace vecernice {

AlarmSound::AlarmSound(SoundFailureReport report)
    : report_(std::move(report)) {}

void AlarmSound::PlayAlarmSound(const QString& file) {
    if (file.isEmpty())
        return;
    if (!device_.Open(file)) {
        report_(QStringLiteral("Nelze přehrát soubor ") + file + QLatin1Char('!'),
                QStringLiteral("Nelze přehrát soubor"));
        return;
    }
    device_.Play();
}

void AlarmSound::StopAlarmSound() {
    device_.Close();
}

} // namespace vecernice
