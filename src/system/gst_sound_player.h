// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "system/sound_player.h"

#include <QObject>
#include <QTimer>

#include <chrono>
#include <memory>

namespace vecernice {

struct Pipeline;
struct Mailbox;

/// A player on GStreamer's playbin, one pipeline for each file. It lives in
/// the sound module, which the program loads at the first sound: the media
/// libraries cost start-up time and memory, and most alarms play no sound.
///
/// Starting a pipeline (which opens the file) and ending one (which waits for
/// its threads) run on threads of their own: a file on a slow or stuck disk
/// never holds the user interface. What the pipeline reports comes back to
/// this player's thread as queued calls, from a bus handler that only posts.
class GstSoundPlayer final : public SoundPlayer {
public:
    /// Gives up a load once nothing at all has happened for `stallLimit`:
    /// not a byte read from the file, not a word from the pipeline.
    explicit GstSoundPlayer(std::chrono::milliseconds stallLimit = SoundStallLimit);
    ~GstSoundPlayer() override;
    GstSoundPlayer(const GstSoundPlayer&) = delete;
    GstSoundPlayer& operator=(const GstSoundPlayer&) = delete;

    void Load(const QString& absoluteFile, SoundLoaded loaded) override;
    void Play() override;
    void Unload() override;
    [[nodiscard]] bool AtEnd() const override { return atEnd_; }

    /// What a pipeline tells its player.
    enum class Event { Prerolled, Failed, Ended };

private:
    friend struct Mailbox;
    void Receive(quint64 load, Event event);
    void CheckProgress();
    void FinishLoad(bool playable);
    /// Hands the pipeline to a thread that stops and frees it.
    void Release();

    QObject context_; // the thread that pipelines report to; late reports die with it
    std::shared_ptr<Mailbox> mailbox_;
    std::shared_ptr<Pipeline> pipeline_; // the file's pipeline; null when none
    quint64 load_ = 0;                   // bumped by every Load and Unload
    const qint64 stallLimitMs_;
    QTimer stall_;
    QString source_;     // the file loaded or being loaded, for the warnings
    SoundLoaded loaded_; // set while a load is pending
    bool prerolled_ = false;
    bool atEnd_ = false;
};

} // namespace vecernice
