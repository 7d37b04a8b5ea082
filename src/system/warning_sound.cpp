#include "system/warning_sound.h"

#include <utility>

namespace vecernice {

WarningSound::WarningSound(SoundFailureReport report)
    : report_(std::move(report)) {}

void WarningSound::PlayWarningSound() {
    if (fileName_.isEmpty())
        return;
    if (!device_.Open(fileName_)) {
        // The same text whatever the cause, as the user has always seen it.
        report_(QStringLiteral("Soubor ") + fileName_ + QStringLiteral(" neexistuje!"),
                QStringLiteral("Soubor neexistuje"));
        return;
    }
    device_.Play();
}

} // namespace vecernice
