// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "system/sound_module.h"
#include "system/sound_player.h"

#include <QFileInfo>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <memory>

namespace vecernice::testing {

/// Players that play nothing and note, in order, what the program asked of
/// them: "load <file name>", "play <file name>", "unload". Every file loads
/// as playable; a file never ends on its own.
class FakeSounds {
public:
    QStringList log;
    /// Runs at each Play, when the program has started the sound and before
    /// it goes on.
    std::function<void()> playing;

    [[nodiscard]] SoundPlayers Players() {
        return {
            [this]() -> std::unique_ptr<SoundPlayer> { return std::make_unique<Player>(*this); },
            [] {}};
    }

private:
    class Player final : public SoundPlayer {
    public:
        explicit Player(FakeSounds& sounds)
            : sounds_(sounds) {}

        void Load(const QString& absoluteFile, SoundLoaded loaded) override {
            name_ = QFileInfo(absoluteFile).fileName();
            sounds_.log << QStringLiteral("load ") + name_;
            // Later, from the event loop, and only for the load still current.
            QTimer::singleShot(0, [alive = std::weak_ptr<int>(load_ = std::make_shared<int>()),
                                   loaded = std::move(loaded)] {
                if (!alive.expired())
                    loaded(true);
            });
        }
        void Play() override {
            sounds_.log << QStringLiteral("play ") + name_;
            if (sounds_.playing)
                sounds_.playing();
        }
        void Unload() override {
            load_.reset();
            sounds_.log << QStringLiteral("unload");
        }
        [[nodiscard]] bool AtEnd() const override { return false; }

    private:
        FakeSounds& sounds_;
        QString name_;
        std::shared_ptr<int> load_; // the current load; gone once superseded
    };
};

} // namespace vecernice::testing
