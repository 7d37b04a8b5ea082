// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/sound_module.h"

#include "platform/linux/user_places.h"

#include <QLibrary>

namespace vecernice {

namespace {

// Found at the first sound, not with the device: devices are made at start-up.
QString ModulePath(const QString& path) {
    if (!path.isEmpty())
        return path;
    return QString::fromStdString(ProgramFolder()) + QLatin1Char('/') +
           QLatin1String(SoundModuleFileName);
}

} // namespace

SoundPlayers SoundModule(QString path, std::chrono::milliseconds stallLimit) {
    return {[path, stallLimit]() -> std::unique_ptr<SoundPlayer> {
                QLibrary module(ModulePath(path));
                const auto create =
                    reinterpret_cast<CreateSoundPlayer>(module.resolve(CreateSoundPlayerSymbol));
                if (!create) {
                    qWarning("No sound can be played: %s", qPrintable(module.errorString()));
                    return nullptr;
                }
                return std::unique_ptr<SoundPlayer>(create(stallLimit.count()));
            },
            [path] {
                const auto warmUp = reinterpret_cast<WarmUpSound>(
                    QLibrary(ModulePath(path)).resolve(WarmUpSoundSymbol));
                if (warmUp)
                    warmUp();
            }};
}

} // namespace vecernice
