// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/gst_sound_player.h"

#include "system/media_backend.h"
#include "system/midi_loudness.h"
#include "system/pad_watch.h"
#include "system/whole_sound.h"

#include <QUrl>

#include <gst/gst.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

namespace vecernice {

namespace {

qint64 NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

using Progress = std::atomic<qint64>; // when the load last moved, NowMs

} // namespace

/// One file's pipeline, shared by its player and the threads that start and end it.
struct Pipeline {
    std::mutex mutex;              // held while the pipeline starts or ends
    GstElement* playbin = nullptr; // made by the starting thread
    bool ended = false;
    std::shared_ptr<Progress> progress = std::make_shared<Progress>(NowMs());
};

/// Where pipelines report to; the player empties it before it goes.
struct Mailbox {
    std::mutex mutex;
    QObject* target = nullptr;
    GstSoundPlayer* player = nullptr;

    void Post(quint64 load, GstSoundPlayer::Event event) {
        const std::lock_guard lock(mutex);
        if (target)
            QMetaObject::invokeMethod(
                target, [player = player, load, event] { player->Receive(load, event); },
                Qt::QueuedConnection);
    }
};

namespace {

/// What the bus handler of one pipeline knows.
struct BusLink {
    std::shared_ptr<Mailbox> mailbox;
    std::shared_ptr<Progress> progress;
    quint64 load;
    GstElement* playbin;
};

// On the thread that posts the message: it is only passed on.
GstBusSyncReply OnMessage(GstBus*, GstMessage* message, gpointer data) {
    auto* const link = static_cast<BusLink*>(data);
    link->progress->store(NowMs());
    switch (GST_MESSAGE_TYPE(message)) {
    case GST_MESSAGE_ERROR: {
        GError* error = nullptr;
        gst_message_parse_error(message, &error, nullptr);
        qWarning("Sound: %s", error ? error->message : "unknown error");
        g_clear_error(&error);
        link->mailbox->Post(link->load, GstSoundPlayer::Event::Failed);
        break;
    }
    case GST_MESSAGE_ASYNC_DONE:
        // The whole pipeline's, once every sink holds its first samples.
        if (GST_MESSAGE_SRC(message) == GST_OBJECT(link->playbin))
            link->mailbox->Post(link->load, GstSoundPlayer::Event::Prerolled);
        break;
    case GST_MESSAGE_EOS:
        link->mailbox->Post(link->load, GstSoundPlayer::Event::Ended);
        break;
    default:
        break;
    }
    return GST_BUS_DROP;
}

GstPadProbeReturn DataCame(GstPad*, GstPadProbeInfo*, gpointer data) {
    (*static_cast<std::shared_ptr<Progress>*>(data))->store(NowMs());
    return GST_PAD_PROBE_OK;
}

// Every byte read from the file counts as progress.
void SourceSetUp(GstElement*, GstElement* source, gpointer data) {
    WatchPad(source, "src",
             GstPadProbeType(GST_PAD_PROBE_TYPE_BUFFER | GST_PAD_PROBE_TYPE_BUFFER_LIST), DataCame,
             std::make_unique<std::shared_ptr<Progress>>(
                 *static_cast<std::shared_ptr<Progress>*>(data)));
}

void ElementAdded(GstBin*, GstBin*, GstElement* element, gpointer) {
    TuneMidiDecoder(element);
    KeepWholeSound(element);
}

// Makes the pipeline and prerolls it, on a thread of its own: opening a file
// may block, and the first start of GStreamer scans its plug-ins.
void StartPipeline(const std::shared_ptr<Pipeline>& pipeline, const std::string& uri,
                   const std::shared_ptr<Mailbox>& mailbox, quint64 load) {
    StartMediaBackend();
    pipeline->progress->store(NowMs());
    const std::lock_guard lock(pipeline->mutex);
    if (pipeline->ended)
        return;
    GstElement* const playbin = gst_element_factory_make("playbin", nullptr);
    if (!playbin) {
        qWarning("Sound: GStreamer has no playbin");
        mailbox->Post(load, GstSoundPlayer::Event::Failed);
        return;
    }
    g_object_set(playbin, "uri", uri.c_str(), nullptr);
    gst_util_set_object_arg(G_OBJECT(playbin), "flags", "audio");
    // One clock whatever the sink: the sink writes its samples unsynchronised
    // (whole_sound.h), and the sound server sets the pace.
    GstClock* const clock = gst_system_clock_obtain();
    gst_pipeline_use_clock(GST_PIPELINE(playbin), clock);
    gst_object_unref(clock);
    g_signal_connect(playbin, "deep-element-added", G_CALLBACK(ElementAdded), nullptr);
    g_signal_connect_data(
        playbin, "source-setup", G_CALLBACK(SourceSetUp),
        new std::shared_ptr<Progress>(pipeline->progress),
        [](gpointer data, GClosure*) { delete static_cast<std::shared_ptr<Progress>*>(data); },
        GConnectFlags(0));
    GstBus* const bus = gst_element_get_bus(playbin);
    gst_bus_set_sync_handler(bus, OnMessage,
                             new BusLink{mailbox, pipeline->progress, load, playbin},
                             [](gpointer data) { delete static_cast<BusLink*>(data); });
    gst_object_unref(bus);
    pipeline->playbin = playbin;
    // A failure has posted its error; this is for one that did not.
    if (gst_element_set_state(playbin, GST_STATE_PAUSED) == GST_STATE_CHANGE_FAILURE)
        mailbox->Post(load, GstSoundPlayer::Event::Failed);
}

// Stops and frees the pipeline, on a thread of its own: a source stuck in a
// read holds its pipeline until the read returns.
void EndPipeline(const std::shared_ptr<Pipeline>& pipeline) {
    const std::lock_guard lock(pipeline->mutex);
    pipeline->ended = true;
    if (GstElement* const playbin = std::exchange(pipeline->playbin, nullptr)) {
        gst_element_set_state(playbin, GST_STATE_NULL);
        gst_object_unref(playbin);
    }
}

} // namespace

GstSoundPlayer::GstSoundPlayer(std::chrono::milliseconds stallLimit)
    : mailbox_(std::make_shared<Mailbox>())
    , stallLimitMs_(stallLimit.count()) {
    mailbox_->target = &context_;
    mailbox_->player = this;
    stall_.setSingleShot(true);
    QObject::connect(&stall_, &QTimer::timeout, &context_, [this] { CheckProgress(); });
}

GstSoundPlayer::~GstSoundPlayer() {
    {
        const std::lock_guard lock(mailbox_->mutex);
        mailbox_->target = nullptr;
    }
    Release();
}

void GstSoundPlayer::Load(const QString& absoluteFile, SoundLoaded loaded) {
    Unload();
    source_ = absoluteFile;
    loaded_ = std::move(loaded);
    pipeline_ = std::make_shared<Pipeline>();
    std::thread(StartPipeline, pipeline_,
                QUrl::fromLocalFile(absoluteFile).toEncoded().toStdString(), mailbox_, load_)
        .detach();
    stall_.start(int(stallLimitMs_));
}

void GstSoundPlayer::Play() {
    if (!pipeline_ || !prerolled_)
        return;
    atEnd_ = false;
    gst_element_set_state(pipeline_->playbin, GST_STATE_PLAYING);
}

void GstSoundPlayer::Unload() {
    ++load_;
    stall_.stop();
    loaded_ = {};
    source_.clear();
    prerolled_ = false;
    atEnd_ = false;
    Release();
}

void GstSoundPlayer::Release() {
    if (pipeline_)
        std::thread(EndPipeline, std::exchange(pipeline_, {})).detach();
}

void GstSoundPlayer::Receive(quint64 load, Event event) {
    if (load != load_)
        return;
    switch (event) {
    case Event::Prerolled:
        if (loaded_) {
            prerolled_ = true;
            FinishLoad(true);
        }
        break;
    case Event::Failed:
        if (loaded_) {
            FinishLoad(false);
            break;
        }
        Release();
        break;
    case Event::Ended:
        atEnd_ = true;
        Release();
        break;
    }
}

void GstSoundPlayer::CheckProgress() {
    if (!loaded_ || !pipeline_)
        return;
    const qint64 still = NowMs() - pipeline_->progress->load();
    // The first start of GStreamer scans its plug-ins: slow, but moving.
    if (still < stallLimitMs_ || !MediaBackendStarted()) {
        stall_.start(int(std::max<qint64>(stallLimitMs_ - still, 1000)));
        return;
    }
    qWarning("Sound: %s made no progress for %lld ms", qPrintable(source_), still);
    FinishLoad(false);
}

void GstSoundPlayer::FinishLoad(bool playable) {
    stall_.stop();
    const auto loaded = std::exchange(loaded_, {});
    loaded(playable);
}

} // namespace vecernice

extern "C" Q_DECL_EXPORT vecernice::SoundPlayer*
vecernice_create_sound_player(long long stallLimitMs) {
    return new vecernice::GstSoundPlayer(std::chrono::milliseconds(stallLimitMs));
}

extern "C" Q_DECL_EXPORT void vecernice_warm_up_sound() {
    vecernice::WarmUpMediaBackend();
}
