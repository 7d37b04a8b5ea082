// SPDX-License-Identifier: GPL-3.0-or-later
#include "pulse_null_sink.h"
#include "system/alarm_sound.h"
#include "system/sound_device.h"
#include "system/sound_module.h"
#include "system/warning_sound.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>

#include <functional>
#include <initializer_list>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

using namespace vecernice;

namespace {

struct Report {
    QString text;
    QString caption;
    std::function<void()> dismissed;
};

// What a test sees of a device's player: the sound module's own, watched
// through the player interface as the device drives it.
struct Watch {
    QString source;                      // the file loaded or loading; empty when none
    bool loading = false;                // a load not answered yet
    bool loaded = false;                 // loaded and playable, until the next Load or Unload
    bool started = false;                // told to play once loaded
    int loads = 0;                       // every Load so far
    const SoundPlayer* player = nullptr; // the module's player while it lives

    [[nodiscard]] bool AtEnd() const { return player && player->AtEnd(); }
    [[nodiscard]] bool Playing() const { return started && !AtEnd(); }
    [[nodiscard]] bool Idle() const { return source.isEmpty() && !loading && !loaded; }
};

class WatchedPlayer final : public SoundPlayer {
public:
    WatchedPlayer(std::unique_ptr<SoundPlayer> player, Watch& watch)
        : player_(std::move(player))
        , watch_(watch) {
        watch_.player = player_.get();
    }
    ~WatchedPlayer() override { watch_.player = nullptr; }
    WatchedPlayer(const WatchedPlayer&) = delete;
    WatchedPlayer& operator=(const WatchedPlayer&) = delete;

    void Load(const QString& absoluteFile, SoundLoaded loaded) override {
        Forget();
        watch_.source = absoluteFile;
        watch_.loading = true;
        ++watch_.loads;
        player_->Load(absoluteFile, [this, loaded = std::move(loaded)](bool playable) {
            watch_.loading = false;
            watch_.loaded = playable;
            loaded(playable);
        });
    }
    void Play() override {
        player_->Play();
        watch_.started = watch_.loaded;
    }
    void Unload() override {
        player_->Unload();
        Forget();
    }
    [[nodiscard]] bool AtEnd() const override { return player_->AtEnd(); }

private:
    void Forget() {
        watch_.source.clear();
        watch_.loading = watch_.loaded = watch_.started = false;
    }

    std::unique_ptr<SoundPlayer> player_;
    Watch& watch_;
};

// The sound module's players, each watched by `watch`.
SoundPlayers Watched(Watch& watch, std::chrono::milliseconds stallLimit = SoundStallLimit) {
    const SoundPlayers module = SoundModule({}, stallLimit);
    return {[make = module.make, &watch]() -> std::unique_ptr<SoundPlayer> {
                auto player = make();
                if (!player)
                    return nullptr;
                return std::make_unique<WatchedPlayer>(std::move(player), watch);
            },
            module.warmUp};
}

// An alarm's continuation: how often it ran and what the player did then.
struct Then {
    int runs = 0;
    bool playing = false; // the player was playing when it ran
    bool loading = false; // the player was loading a file when it ran
    QString source;       // the file the player held when it ran

    [[nodiscard]] std::function<void()> For(const Watch& watch) {
        return [this, &watch] {
            ++runs;
            playing = watch.Playing();
            loading = watch.loading;
            source = watch.source;
        };
    }
};

// A MIDI event after `ticks` (under 128) ticks.
QByteArray Event(int ticks, std::initializer_list<int> bytes) {
    QByteArray event(1, char(ticks));
    for (const int byte : bytes)
        event.append(char(byte));
    return event;
}

// A format-0 MIDI file at 96 ticks a quarter note of 500 ms.
QByteArray MidiFile(const QByteArray& events) {
    const QByteArray track = events + Event(0, {0xFF, 0x2F, 0x00});
    QByteArray file("MThd\x00\x00\x00\x06\x00\x00\x00\x01\x00\x60MTrk", 18);
    for (const int shift : {24, 16, 8, 0})
        file.append(char(track.size() >> shift & 0xFF));
    return file + track;
}

// Half a second of middle C on a piano.
QByteArray MidiTune() {
    return MidiFile(Event(0, {0xC0, 0}) + Event(0, {0x90, 60, 100}) + Event(96, {0x80, 60, 64}));
}

// A few full-velocity piano notes, a quarter of a second each: the quietest
// kind of MIDI file, one voice at a time.
constexpr int ChimeNotes[] = {60, 64, 67, 72};
constexpr int ChimeNoteMs = 250;

QByteArray MidiChime() {
    QByteArray events = Event(0, {0xC0, 0});
    for (const int note : ChimeNotes)
        events += Event(0, {0x90, note, 127}) + Event(48, {0x80, note, 64});
    return MidiFile(events);
}

// The same notes as sine tones peaking at -6 dBFS, 16-bit mono at 44.1 kHz.
constexpr int ChimeRate = 44100;
constexpr std::size_t ChimeNoteSamples = ChimeRate * ChimeNoteMs / 1000;

std::vector<std::int16_t> ChimeSamples() {
    std::vector<std::int16_t> samples;
    for (const int note : ChimeNotes) {
        const double hertz = 440 * std::pow(2.0, (note - 69) / 12.0);
        for (std::size_t i = 0; i < ChimeNoteSamples; ++i)
            samples.push_back(std::int16_t(
                std::lround(16384 * std::sin(2 * M_PI * hertz * double(i) / ChimeRate))));
    }
    return samples;
}

QByteArray WavChime() {
    const auto chime = ChimeSamples();
    const QByteArray samples(reinterpret_cast<const char*>(chime.data()),
                             qsizetype(chime.size() * sizeof(std::int16_t)));
    QByteArray file;
    const auto add32 = [&file](quint32 value) {
        for (int shift = 0; shift < 32; shift += 8)
            file.append(char(value >> shift & 0xFF));
    };
    const auto add16 = [&file](quint16 value) {
        file.append(char(value & 0xFF)).append(char(value >> 8));
    };
    file.append("RIFF");
    add32(quint32(36 + samples.size()));
    file.append("WAVEfmt ");
    add32(16);
    add16(1); // PCM
    add16(1); // mono
    add32(ChimeRate);
    add32(ChimeRate * 2);
    add16(2);
    add16(16);
    file.append("data");
    add32(quint32(samples.size()));
    return file + samples;
}

// Whether `heard` holds `sound` sample for sample.
bool Holds(const std::vector<std::int16_t>& heard, const std::vector<std::int16_t>& sound) {
    return std::search(heard.begin(), heard.end(), sound.begin(), sound.end()) != heard.end();
}

// Two bars of a band at ordinary velocities: piano chord, bass, strings and
// drums sounding together, far louder than a single note.
QByteArray MidiBand() {
    QByteArray events = Event(0, {0xC0, 0}) + Event(0, {0xC1, 33}) + Event(0, {0xC2, 48});
    const std::pair<int, int> voices[] = {{0x90, 60}, {0x90, 64}, {0x90, 67},
                                          {0x91, 36}, {0x92, 72}, {0x92, 76}};
    for (int bar = 0; bar < 2; ++bar) {
        for (const auto& [status, note] : voices)
            events += Event(0, {status, note, 100});
        for (int beat = 0; beat < 4; ++beat) {
            const int drum = beat % 2 == 0 ? 36 : 38; // kick, snare
            events += Event(0, {0x99, drum, 110}) + Event(0, {0x99, 42, 100}) +
                      Event(96, {0x89, drum, 0}) + Event(0, {0x89, 42, 0});
        }
        for (const auto& [status, note] : voices)
            events += Event(0, {status - 0x10, note, 64});
    }
    return MidiFile(events);
}

} // namespace

class SoundTest final : public QObject {
    Q_OBJECT

private:
    QString Sox(const QString& name, const QString& seconds, const QString& hertz);
    [[nodiscard]] SoundFailureReport Recorder() {
        return
            [this](const QString& text, const QString& caption, std::function<void()> dismissed) {
                reports_.push_back({text, caption, std::move(dismissed)});
            };
    }
    [[nodiscard]] QString File(const char* name) const {
        return dir_.filePath(QLatin1String(name));
    }
    /// Plays `file` as an alarm to its end while the null sink is recorded.
    [[nodiscard]] Heard PlayRecorded(const QString& file);
    /// Waits until another player has loaded and started `file`: a load of
    /// the same file dropped before would have reported and played by then.
    void WitnessPlays(const QString& file);

    QTemporaryDir dir_;
    std::unique_ptr<PulseNullSink> sink_;
    std::vector<Report> reports_;

private Q_SLOTS:
    void initTestCase();
    void init() { reports_.clear(); }
    void cleanupTestCase() { sink_.reset(); }

    void playsToItsEnd_data();
    void playsToItsEnd();
    void aWavPlaysToItsLastSample();
    void aMidiIsAsLoudAsAWav_data();
    void aMidiIsAsLoudAsAWav();
    void reportsAFailureOnce_data();
    void reportsAFailureOnce();
    void aLoadingPlayIsSuperseded_data();
    void aLoadingPlayIsSuperseded();
    void destroyedWhileLoading_data();
    void destroyedWhileLoading();
    void aReportOutlivesItsPlayer();
    void nextSoundSilencesThePrevious();
    void playersAreIndependent();
    void emptyNamesPlayNothing();
    void stopSilencesAndIsHarmlessWithoutSound();
    void withoutTheModuleNothingPlays();
    void aPreparedSoundOnlyStarts_data();
    void aPreparedSoundOnlyStarts();
    void aPreparationGivesWay();
    void aFailedPreparationIsReportedWhenAskedFor_data();
    void aFailedPreparationIsReportedWhenAskedFor();
    void aSlowSourceStillPlays();
    void aStalledSourceIsReported();
};

QString SoundTest::Sox(const QString& name, const QString& seconds, const QString& hertz) {
    const auto path = dir_.filePath(name);
    QProcess sox;
    sox.start(QStringLiteral("sox"),
              {QStringLiteral("-n"), QStringLiteral("-r"), QStringLiteral("44100"), path,
               QStringLiteral("synth"), seconds, QStringLiteral("sine"), hertz,
               QStringLiteral("vol"), QStringLiteral("0.5")});
    if (!sox.waitForFinished(20000) || sox.exitCode() != 0)
        qFatal("sox could not write %s: %s", qPrintable(path),
               sox.readAllStandardError().constData());
    return path;
}

void SoundTest::initTestCase() {
    QVERIFY(dir_.isValid());
    // Before the first player: the back end connects to this server for good.
    // The suite starts its own sound server: without it nothing of what is
    // heard could be checked, and that is a failure, not a pass.
    sink_ = std::make_unique<PulseNullSink>();
    QVERIFY2(sink_->IsRunning(), qPrintable(sink_->Why()));

    Sox(QStringLiteral("tone.wav"), QStringLiteral("0.8"), QStringLiteral("440"));
    Sox(QStringLiteral("tone.mp3"), QStringLiteral("0.8"), QStringLiteral("660"));
    Sox(QStringLiteral("long.wav"), QStringLiteral("20"), QStringLiteral("330"));
    for (const auto& [name, content] :
         {std::pair{"tune.mid", MidiTune()}, std::pair{"chime.mid", MidiChime()},
          std::pair{"chime.wav", WavChime()}, std::pair{"band.mid", MidiBand()},
          std::pair{"notes.mp3", QByteArray("not a sound at all\n")}}) {
        QFile file(File(name));
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(content) == content.size());
    }
}

void SoundTest::WitnessPlays(const QString& file) {
    Watch watch;
    WarningSound witness(Recorder(), Watched(watch));
    witness.SetFileName(file);
    witness.PlayWarningSound();
    QTRY_VERIFY(watch.Playing());
}

void SoundTest::playsToItsEnd_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("warmedUp"); // readied while the alarm was armed
    QTest::newRow("wav") << QStringLiteral("tone.wav") << false;
    QTest::newRow("mp3") << QStringLiteral("tone.mp3") << false;
    QTest::newRow("mid") << QStringLiteral("tune.mid") << false;
    QTest::newRow("wav, warmed up") << QStringLiteral("tone.wav") << true;
}

void SoundTest::playsToItsEnd() {
    QFETCH(QString, file);
    QFETCH(bool, warmedUp);
    MonitorRecording recording(*sink_);
    QVERIFY2(recording.Started(), "parec did not connect to the null sink's monitor");

    Watch watch;
    AlarmSound alarm(Recorder(), Watched(watch));
    if (warmedUp) {
        alarm.WarmUp();
        alarm.WarmUp();
    }
    Then then;
    alarm.PlayAlarmSound(dir_.filePath(file), then.For(watch));
    QCOMPARE(then.runs, 0); // loading goes on in the background
    QVERIFY(watch.loading);
    QTRY_COMPARE(then.runs, 1);
    QVERIFY(then.playing);
    QVERIFY(watch.loaded);
    QTRY_VERIFY_WITH_TIMEOUT(watch.AtEnd(), 15000);
    QCOMPARE(watch.loads, 1);
    QVERIFY(reports_.empty());
    QCOMPARE(then.runs, 1);

    const auto heard = recording.Stop();
    qInfo("loudest sample heard on the null sink: %d", heard.peak);
    QVERIFY2(heard.peak > 300, qPrintable(QStringLiteral("peak heard: %1").arg(heard.peak)));
}

Heard SoundTest::PlayRecorded(const QString& file) {
    MonitorRecording recording(*sink_);
    if (!recording.Started())
        qFatal("parec did not connect to the null sink's monitor");
    Watch watch;
    AlarmSound alarm(Recorder(), Watched(watch));
    alarm.PlayAlarmSound(file, {});
    if (!QTest::qWaitFor([&watch] { return watch.AtEnd(); }, 15000))
        qFatal("%s did not play to its end", qPrintable(file));
    const auto heard = recording.Stop();
    qInfo("%s: peak %.1f dBFS, %d clipped, %.1f dBFS RMS over %.1f ms", qPrintable(file),
          heard.peakDb, heard.clipped, heard.rmsDb, heard.soundingMs);
    return heard;
}

void SoundTest::aWavPlaysToItsLastSample() {
    // A sound ends at the sink, not when the player has handed over its
    // last sample: stopping then would cut what the sink still holds.
    const auto heard = PlayRecorded(File("chime.wav"));
    // The sink plays at the file's own rate, so every sample arrives as
    // written: the whole chime, to its last sample, is in the recording.
    QVERIFY2(Holds(heard.channel, ChimeSamples()),
             qPrintable(QStringLiteral("the chime was not heard whole (%1 ms of sound)")
                            .arg(heard.soundingMs)));
    QVERIFY(reports_.empty());
}

void SoundTest::aMidiIsAsLoudAsAWav_data() {
    QTest::addColumn<QString>("file");
    QTest::newRow("the same notes") << File("chime.mid");
    QTest::newRow("a band with drums") << File("band.mid");
}

void SoundTest::aMidiIsAsLoudAsAWav() {
    QFETCH(QString, file);
    // A tune a sleeper cannot hear fails its one purpose: MIDI comes as loud
    // as a WAV at -6 dBFS, be it one voice or many, and never clips.
    const auto wav = PlayRecorded(File("chime.wav"));
    const auto midi = PlayRecorded(file);
    QCOMPARE(wav.clipped, 0);
    QCOMPARE(midi.clipped, 0);
    QVERIFY2(std::abs(midi.peakDb - wav.peakDb) <= 6,
             qPrintable(QStringLiteral("MIDI peak %1 dBFS, WAV peak %2 dBFS")
                            .arg(midi.peakDb)
                            .arg(wav.peakDb)));
    QVERIFY(reports_.empty());
}

void SoundTest::reportsAFailureOnce_data() {
    QTest::addColumn<bool>("warning");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("caption");
    const auto missing = File("gone.wav");
    const auto notSound = File("notes.mp3");
    const auto folder = dir_.path();
    for (const auto& [name, file] :
         {std::pair{"missing", missing}, std::pair{"not a sound", notSound},
          std::pair{"a folder", folder}}) {
        QTest::addRow("alarm, %s", name) << false << file << "Nelze přehrát soubor " + file + "!"
                                         << "Nelze přehrát soubor";
        // Only a file that is not there is said not to exist.
        if (file == missing)
            QTest::addRow("warning, %s", name) << true << file << "Soubor " + file + " neexistuje!"
                                               << "Soubor neexistuje";
        else
            QTest::addRow("warning, %s", name)
                << true << file << "Nelze přehrát soubor " + file + "!"
                << "Nelze přehrát soubor";
    }
}

void SoundTest::reportsAFailureOnce() {
    QFETCH(bool, warning);
    QFETCH(QString, file);
    QFETCH(QString, text);
    QFETCH(QString, caption);

    Watch watch; // the player under test
    Watch other;
    AlarmSound alarm(Recorder(), Watched(warning ? other : watch));
    WarningSound warn(Recorder(), Watched(warning ? watch : other));
    Then then;
    const auto play = [&](const QString& name) {
        if (warning) {
            warn.SetFileName(name);
            warn.PlayWarningSound();
        } else {
            alarm.PlayAlarmSound(name, then.For(watch));
        }
    };
    play(File("long.wav"));
    QTRY_VERIFY(watch.Playing());
    then = {};

    // A sound already playing is silenced by the attempt at once.
    play(file);
    QVERIFY(!watch.Playing());
    QVERIFY(reports_.empty()); // never inside the call
    QTRY_COMPARE(reports_.size(), 1u);
    QCOMPARE(reports_.front().text, text);
    QCOMPARE(reports_.front().caption, caption);
    QVERIFY(watch.Idle());
    // The alarm's action waits for the box to be closed.
    QCOMPARE(then.runs, 0);
    reports_.front().dismissed();
    QCOMPARE(then.runs, warning ? 0 : 1);
    QVERIFY(!then.playing);

    // The failed file spoils nothing: the next one plays, and no late report
    // of the failed one comes meanwhile.
    // A long sound: a short one may start and end between two looks.
    then = {};
    play(File("long.wav"));
    QTRY_VERIFY(watch.Playing());
    QCOMPARE(then.runs, warning ? 0 : 1);
    QCOMPARE(reports_.size(), 1u);
}

void SoundTest::aLoadingPlayIsSuperseded_data() {
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second"); // the next alarm sound; null: stop
    QTest::addColumn<bool>("playable");
    const auto loading = File("long.wav");
    const auto failing = File("gone.wav");
    QTest::newRow("loading, by a playable file") << loading << File("tone.wav") << true;
    QTest::newRow("loading, by a missing file") << loading << File("gone.wav") << false;
    QTest::newRow("loading, by stop") << loading << QString() << false;
    QTest::newRow("failing, by a playable file") << failing << File("tone.wav") << true;
    QTest::newRow("failing, by stop") << failing << QString() << false;
}

void SoundTest::aLoadingPlayIsSuperseded() {
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(bool, playable);

    Watch watch;
    AlarmSound alarm(Recorder(), Watched(watch));
    Then firstThen;
    Then secondThen;
    alarm.PlayAlarmSound(first, firstThen.For(watch));
    QCOMPARE(watch.loading, QFile::exists(first)); // a missing file is not even tried
    if (second.isNull())
        alarm.StopAlarmSound();
    else
        alarm.PlayAlarmSound(second, secondThen.For(watch));
    // The first alarm's action is never lost, only its sound; it runs once the
    // next sound has begun loading.
    QCOMPARE(firstThen.runs, 1);
    QVERIFY(!firstThen.playing);
    QCOMPARE(firstThen.loading, playable);
    QCOMPARE(firstThen.source, playable ? second : QString());

    if (playable) {
        QTRY_COMPARE(secondThen.runs, 1);
        QVERIFY(secondThen.playing);
        QCOMPARE(watch.source, second);
    } else if (!second.isNull()) {
        QTRY_COMPARE(reports_.size(), 1u);
        QCOMPARE(reports_.front().text, "Nelze přehrát soubor " + second + "!");
        QCOMPARE(secondThen.runs, 0);
        reports_.front().dismissed();
        QCOMPARE(secondThen.runs, 1);
    }
    WitnessPlays(File("long.wav"));
    QVERIFY(watch.source != first);
    QVERIFY(watch.Playing() == playable);
    QCOMPARE(watch.loaded, playable);
    QCOMPARE(firstThen.runs, 1);
    QCOMPARE(secondThen.runs, second.isNull() ? 0 : 1);
    QCOMPARE(reports_.size(), playable || second.isNull() ? 0u : 1u);
}

void SoundTest::destroyedWhileLoading_data() {
    QTest::addColumn<bool>("warning");
    QTest::addColumn<QString>("file");
    QTest::newRow("alarm, loading") << false << File("long.wav");
    QTest::newRow("alarm, failing") << false << File("gone.wav");
    QTest::newRow("warning, loading") << true << File("long.wav");
    QTest::newRow("warning, failing") << true << File("gone.wav");
}

void SoundTest::destroyedWhileLoading() {
    QFETCH(bool, warning);
    QFETCH(QString, file);

    // Nothing reports into a player that is gone (ASan watches), and the
    // `then` of a program that is ending is dropped.
    Then then;
    Watch watch;
    if (warning) {
        auto warn = std::make_unique<WarningSound>(Recorder(), Watched(watch));
        warn->SetFileName(file);
        warn->PlayWarningSound();
        QCOMPARE(watch.loading, QFile::exists(file));
    } else {
        auto alarm = std::make_unique<AlarmSound>(Recorder(), Watched(watch));
        alarm->PlayAlarmSound(file, then.For(watch));
        QCOMPARE(watch.loading, QFile::exists(file));
    }
    QVERIFY(!watch.player);
    WitnessPlays(File("long.wav"));
    QCOMPARE(then.runs, 0);
    QVERIFY(reports_.empty());
}

void SoundTest::aReportOutlivesItsPlayer() {
    // The box may still be open when the program drops its players; closing
    // it then still carries out the alarm's action.
    auto alarm = std::make_unique<AlarmSound>(Recorder());
    Then then;
    alarm->PlayAlarmSound(File("notes.mp3"), [&then] { ++then.runs; });
    QTRY_COMPARE(reports_.size(), 1u);
    alarm.reset();
    QCOMPARE(then.runs, 0);
    reports_.front().dismissed();
    QCOMPARE(then.runs, 1);
}

void SoundTest::nextSoundSilencesThePrevious() {
    MonitorRecording recording(*sink_);
    QVERIFY2(recording.Started(), "parec did not connect to the null sink's monitor");
    Watch watch;
    AlarmSound alarm(Recorder(), Watched(watch));
    Then firstThen;
    Then secondThen;
    alarm.PlayAlarmSound(File("long.wav"), firstThen.For(watch));
    QTRY_VERIFY(watch.Playing());
    QTRY_VERIFY(recording.Sounds()); // under way: heard, not only started

    const auto second = File("tone.wav");
    alarm.PlayAlarmSound(second, secondThen.For(watch));
    QVERIFY(!watch.Playing());
    QCOMPARE(watch.source, second);
    QTRY_COMPARE(secondThen.runs, 1);
    QVERIFY(watch.Playing());
    // The long sound would still run for many seconds; the short one ends soon.
    QTRY_VERIFY_WITH_TIMEOUT(watch.AtEnd(), 8000);
    QCOMPARE(firstThen.runs, 1);
    QVERIFY(reports_.empty());
}

void SoundTest::playersAreIndependent() {
    Watch alarmWatch;
    Watch warnWatch;
    AlarmSound alarm(Recorder(), Watched(alarmWatch));
    WarningSound warn(Recorder(), Watched(warnWatch));
    warn.SetFileName(File("long.wav"));
    warn.PlayWarningSound();
    alarm.PlayAlarmSound(File("long.wav"), {});
    QTRY_VERIFY(warnWatch.Playing());
    QTRY_VERIFY(alarmWatch.Playing());

    alarm.StopAlarmSound();
    QVERIFY(!alarmWatch.Playing());
    QVERIFY(warnWatch.Playing());
    QVERIFY(reports_.empty());
}

void SoundTest::emptyNamesPlayNothing() {
    Watch alarmWatch;
    Watch warnWatch;
    AlarmSound alarm(Recorder(), Watched(alarmWatch));
    WarningSound warn(Recorder(), Watched(warnWatch));
    Then then;
    alarm.PlayAlarmSound(QString(), then.For(alarmWatch));
    QCOMPARE(then.runs, 1); // nothing to wait for
    warn.PlayWarningSound();
    QVERIFY(alarmWatch.Idle());
    QVERIFY(warnWatch.Idle());

    // A name cleared after a sound: the next warning plays nothing new.
    warn.SetFileName(File("long.wav"));
    warn.PlayWarningSound();
    QTRY_VERIFY(warnWatch.Playing());
    warn.SetFileName(QString());
    warn.PlayWarningSound();
    QCOMPARE(warnWatch.source, File("long.wav"));
    QVERIFY(warnWatch.Playing());
    QCOMPARE(warnWatch.loads, 1);
    QVERIFY(reports_.empty());
}

void SoundTest::stopSilencesAndIsHarmlessWithoutSound() {
    Watch watch;
    AlarmSound alarm(Recorder(), Watched(watch));
    alarm.StopAlarmSound();
    QVERIFY(watch.Idle());

    alarm.PlayAlarmSound(File("long.wav"), {});
    QTRY_VERIFY(watch.Playing());
    alarm.StopAlarmSound();
    QVERIFY(!watch.Playing());
    QVERIFY(watch.Idle());
    alarm.StopAlarmSound();
    QVERIFY(reports_.empty());
}

void SoundTest::withoutTheModuleNothingPlays() {
    // The module is found beside the program file; a broken installation
    // makes every sound unplayable instead of ending the program.
    QVERIFY(QFile::exists(QCoreApplication::applicationDirPath() + "/libvecernice_sound.so"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^No sound can be played: .*gone"));
    SoundDevice device(SoundModule(File("gone/libvecernice_sound.so")));
    device.WarmUp(); // quietly: the open reports it
    std::vector<bool> results;
    device.Open(File("tone.wav"), [&results](bool playable) { results.push_back(playable); });
    QVERIFY(results.empty());
    QTRY_COMPARE(results.size(), 1u);
    QVERIFY(!results.front());
    device.Play();
    device.Close();
    // Tried again at the next sound, and reported again.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^No sound can be played: .*gone"));
    device.Open(File("tone.wav"), [&results](bool playable) { results.push_back(playable); });
    QTRY_COMPARE(results.size(), 2u);
    QVERIFY(!results.back());
}

void SoundTest::aPreparedSoundOnlyStarts_data() {
    QTest::addColumn<QString>("file");
    QTest::newRow("wav") << QStringLiteral("tone.wav");
    QTest::newRow("mp3") << QStringLiteral("tone.mp3");
    QTest::newRow("mid") << QStringLiteral("tune.mid");
}

void SoundTest::aPreparedSoundOnlyStarts() {
    QFETCH(QString, file);
    MonitorRecording recording(*sink_);
    QVERIFY2(recording.Started(), "parec did not connect to the null sink's monitor");

    // Opened ahead of its alarm; at the alarm it only starts, and the delay
    // from the alarm to its first sample is shown.
    Watch watch;
    AlarmSound alarm(Recorder(), Watched(watch));
    alarm.Prepare(dir_.filePath(file));
    QTRY_VERIFY(watch.loaded);
    QVERIFY(!watch.Playing());
    recording.Mark();
    Then then;
    alarm.PlayAlarmSound(dir_.filePath(file), then.For(watch));
    QCOMPARE(then.runs, 0); // from the event loop, as ever
    QTRY_COMPARE(then.runs, 1);
    QVERIFY(then.playing);
    QCOMPARE(watch.loads, 1); // not opened again
    QTRY_VERIFY_WITH_TIMEOUT(watch.AtEnd(), 15000);
    const auto heard = recording.Stop();
    qInfo("%s: the first sample %.1f ms after the alarm, the recorder's lag included",
          qPrintable(file), heard.sinceMarkMs);
    QVERIFY2(heard.peak > 300, qPrintable(QStringLiteral("peak heard: %1").arg(heard.peak)));
    QVERIFY(heard.sinceMarkMs >= 0);
    QVERIFY(reports_.empty());
}

void SoundTest::aPreparationGivesWay() {
    Watch watch;
    AlarmSound alarm(Recorder(), Watched(watch));

    // Dropped: nothing is left of it.
    alarm.Prepare(File("long.wav"));
    QVERIFY(watch.loading);
    alarm.Prepare(QString());
    QVERIFY(watch.Idle());

    // Replaced by the alarm that came instead: the other file plays.
    alarm.Prepare(File("long.wav"));
    QTRY_VERIFY(watch.loaded);
    Then then;
    alarm.PlayAlarmSound(File("tone.wav"), then.For(watch));
    QCOMPARE(watch.source, File("tone.wav"));
    QTRY_COMPARE(then.runs, 1);
    QVERIFY(then.playing);

    // Never over a sound the device plays for an alarm already gone off.
    alarm.PlayAlarmSound(File("long.wav"), {});
    QTRY_VERIFY(watch.Playing());
    alarm.Prepare(File("tone.wav"));
    alarm.Prepare(QString());
    QCOMPARE(watch.source, File("long.wav"));
    QVERIFY(watch.Playing());
    QVERIFY(reports_.empty());
}

void SoundTest::aFailedPreparationIsReportedWhenAskedFor_data() {
    QTest::addColumn<QString>("file");
    QTest::newRow("missing") << File("gone.wav");
    QTest::newRow("not a sound") << File("notes.mp3");
}

void SoundTest::aFailedPreparationIsReportedWhenAskedFor() {
    QFETCH(QString, file);
    // Preparing says nothing; the alarm that asks for the file reports it,
    // once, and its action waits for the box as always.
    Watch watch;
    AlarmSound alarm(Recorder(), Watched(watch));
    alarm.Prepare(file);
    QTRY_VERIFY(!watch.loading);
    const int loads = watch.loads;
    alarm.Prepare(file);
    QCOMPARE(watch.loads, loads); // not tried again on every tick
    QVERIFY(!watch.loading);
    QVERIFY(reports_.empty());
    Then then;
    alarm.PlayAlarmSound(file, then.For(watch));
    QTRY_COMPARE(reports_.size(), 1u);
    QCOMPARE(reports_.front().text, "Nelze přehrát soubor " + file + "!");
    QCOMPARE(then.runs, 0);
    reports_.front().dismissed();
    QCOMPARE(then.runs, 1);
    WitnessPlays(File("long.wav"));
    QCOMPARE(reports_.size(), 1u);
}

void SoundTest::aSlowSourceStillPlays() {
    // A pipe stands for a disk that spins up: the file comes whole, but only
    // after longer than any limit on loading the program ever had.
    const auto path = File("slow.wav");
    QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
    QFile source(File("tone.wav"));
    QVERIFY(source.open(QIODevice::ReadOnly));
    const QByteArray content = source.readAll();
    const int writer = ::open(QFile::encodeName(path).constData(), O_RDWR);
    QVERIFY(writer >= 0);
    std::thread slowDisk([writer, &content] {
        std::this_thread::sleep_for(std::chrono::seconds(6));
        qsizetype written = 0;
        while (written < content.size()) {
            const auto now = ::write(writer, content.constData() + written,
                                     std::size_t(content.size() - written));
            if (now <= 0)
                break;
            written += now;
        }
        ::close(writer);
    });

    Watch watch;
    AlarmSound alarm(Recorder(), Watched(watch));
    Then then;
    alarm.PlayAlarmSound(path, then.For(watch));
    QTRY_COMPARE_WITH_TIMEOUT(then.runs, 1, 20000);
    slowDisk.join();
    QVERIFY(then.playing);
    QTRY_VERIFY_WITH_TIMEOUT(watch.AtEnd(), 15000);
    QVERIFY(reports_.empty());
}

void SoundTest::aStalledSourceIsReported() {
    // A pipe whose writer never writes: no byte ever comes, and the load is
    // given up with the usual box, after which the alarm's action runs.
    const auto path = File("stalled.wav");
    QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
    const int writer = ::open(QFile::encodeName(path).constData(), O_RDWR);
    QVERIFY(writer >= 0);

    // A limit far shorter than the program's, which waits the same way.
    Watch watch;
    AlarmSound alarm(Recorder(), Watched(watch, std::chrono::seconds(1)));
    Then then;
    alarm.PlayAlarmSound(path, then.For(watch));
    QTRY_COMPARE(reports_.size(), 1u);
    QCOMPARE(reports_.front().text, "Nelze přehrát soubor " + path + "!");
    QVERIFY(watch.Idle());
    QCOMPARE(then.runs, 0);
    reports_.front().dismissed();
    QCOMPARE(then.runs, 1);
    // The pipeline still waits in its read, on a thread of its own; the end
    // of the pipe lets it go.
    ::close(writer);
    WitnessPlays(File("long.wav"));
    QCOMPARE(reports_.size(), 1u);
}

QTEST_MAIN(SoundTest)
#include "sound_test.moc"
