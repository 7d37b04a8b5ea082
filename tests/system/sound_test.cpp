#include "pulse_null_sink.h"
#include "system/alarm_sound.h"
#include "system/warning_sound.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

using namespace vecernice;

namespace {

struct Report {
    QString text;
    QString caption;
    std::function<void()> dismissed;
};

// An alarm's continuation: how often it ran and what the player did then.
struct Then {
    int runs = 0;
    bool playing = false; // the device was playing when it ran
    bool opening = false; // the device was opening a file when it ran

    [[nodiscard]] std::function<void()> For(const SoundDevice& device) {
        return [this, &device] {
            ++runs;
            playing = device.IsPlaying();
            opening = device.IsOpening();
        };
    }
};

// One second of middle C on a piano: a format-0 MIDI file written byte by byte.
QByteArray MidiTune() {
    const QByteArray track("\x00\xC0\x00"         // piano
                           "\x00\x90\x3C\x64"     // note on, middle C
                           "\x81\x40\x80\x3C\x40" // after 192 ticks, note off
                           "\x00\xFF\x2F\x00",    // end of track
                           16);
    QByteArray file("MThd\x00\x00\x00\x06\x00\x00\x00\x01\x00\x60MTrk\x00\x00\x00", 21);
    file.append(static_cast<char>(track.size()));
    return file + track;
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
    sink_ = std::make_unique<PulseNullSink>();
    if (!sink_->IsRunning())
        qWarning("No null sink, sound output is not checked: %s", qPrintable(sink_->Why()));

    Sox(QStringLiteral("tone.wav"), QStringLiteral("0.8"), QStringLiteral("440"));
    Sox(QStringLiteral("tone.mp3"), QStringLiteral("0.8"), QStringLiteral("660"));
    Sox(QStringLiteral("long.wav"), QStringLiteral("20"), QStringLiteral("330"));
    QFile midi(dir_.filePath(QStringLiteral("tune.mid")));
    QVERIFY(midi.open(QIODevice::WriteOnly) && midi.write(MidiTune()) > 0);
    midi.close();
    QFile text(dir_.filePath(QStringLiteral("notes.mp3")));
    QVERIFY(text.open(QIODevice::WriteOnly) && text.write("not a sound at all\n") > 0);
}

void SoundTest::WitnessPlays(const QString& file) {
    WarningSound witness(Recorder());
    witness.SetFileName(file);
    witness.PlayWarningSound();
    QTRY_VERIFY(witness.Device().IsPlaying());
}

void SoundTest::playsToItsEnd_data() {
    QTest::addColumn<QString>("file");
    QTest::newRow("wav") << QStringLiteral("tone.wav");
    QTest::newRow("mp3") << QStringLiteral("tone.mp3");
    QTest::newRow("mid") << QStringLiteral("tune.mid");
}

void SoundTest::playsToItsEnd() {
    QFETCH(QString, file);
    std::unique_ptr<MonitorRecording> recording;
    if (sink_->IsRunning()) {
        recording = std::make_unique<MonitorRecording>(*sink_);
        QVERIFY2(recording->Started(), "parec did not connect to the null sink's monitor");
    }

    AlarmSound alarm(Recorder());
    const SoundDevice& device = alarm.Device();
    Then then;
    alarm.PlayAlarmSound(dir_.filePath(file), then.For(device));
    QCOMPARE(then.runs, 0); // loading goes on in the background
    QVERIFY(device.IsOpening());
    QTRY_COMPARE(then.runs, 1);
    QVERIFY(then.playing);
    QVERIFY(device.IsOpen());
    QTRY_VERIFY_WITH_TIMEOUT(device.AtEnd(), 15000);
    QVERIFY(!device.IsPlaying());
    QVERIFY(reports_.empty());
    QCOMPARE(then.runs, 1);

    if (recording) {
        const auto peak = recording->StopAndPeak();
        qInfo("loudest sample heard on the null sink: %d", peak);
        QVERIFY2(peak > 300, qPrintable(QStringLiteral("peak heard: %1").arg(peak)));
    }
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
        QTest::addRow("warning, %s", name) << true << file << "Soubor " + file + " neexistuje!"
                                           << "Soubor neexistuje";
    }
}

void SoundTest::reportsAFailureOnce() {
    QFETCH(bool, warning);
    QFETCH(QString, file);
    QFETCH(QString, text);
    QFETCH(QString, caption);

    AlarmSound alarm(Recorder());
    WarningSound warn(Recorder());
    const SoundDevice& device = warning ? warn.Device() : alarm.Device();
    Then then;
    const auto play = [&](const QString& name) {
        if (warning) {
            warn.SetFileName(name);
            warn.PlayWarningSound();
        } else {
            alarm.PlayAlarmSound(name, then.For(device));
        }
    };
    play(File("long.wav"));
    QTRY_VERIFY(device.IsPlaying());
    then = {};

    // A sound already playing is silenced by the attempt at once.
    play(file);
    QVERIFY(!device.IsPlaying());
    QVERIFY(reports_.empty()); // never inside the call
    QTRY_COMPARE(reports_.size(), 1u);
    QCOMPARE(reports_.front().text, text);
    QCOMPARE(reports_.front().caption, caption);
    QVERIFY(!device.IsOpen());
    QVERIFY(!device.IsOpening());
    QVERIFY(!device.IsPlaying());
    // The alarm's action waits for the box to be closed.
    QCOMPARE(then.runs, 0);
    reports_.front().dismissed();
    QCOMPARE(then.runs, warning ? 0 : 1);
    QVERIFY(!then.playing);

    // The failed file spoils nothing: the next one plays, and no late report
    // of the failed one comes meanwhile.
    then = {};
    play(File("tone.wav"));
    QTRY_VERIFY(device.IsPlaying());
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

    AlarmSound alarm(Recorder());
    const SoundDevice& device = alarm.Device();
    Then firstThen;
    Then secondThen;
    alarm.PlayAlarmSound(first, firstThen.For(device));
    QVERIFY(device.IsOpening());
    if (second.isNull())
        alarm.StopAlarmSound();
    else
        alarm.PlayAlarmSound(second, secondThen.For(device));
    // The first alarm's action is never lost, only its sound; it runs once the
    // next sound has begun loading.
    QCOMPARE(firstThen.runs, 1);
    QVERIFY(!firstThen.playing);
    QCOMPARE(firstThen.opening, !second.isNull());

    if (playable) {
        QTRY_COMPARE(secondThen.runs, 1);
        QVERIFY(secondThen.playing);
        QCOMPARE(device.Source(), second);
    } else if (!second.isNull()) {
        QTRY_COMPARE(reports_.size(), 1u);
        QCOMPARE(reports_.front().text, "Nelze přehrát soubor " + second + "!");
        QCOMPARE(secondThen.runs, 0);
        reports_.front().dismissed();
        QCOMPARE(secondThen.runs, 1);
    }
    WitnessPlays(File("long.wav"));
    QVERIFY(device.Source() != first);
    QVERIFY(device.IsPlaying() == playable);
    QCOMPARE(device.IsOpen(), playable);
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
    if (warning) {
        auto warn = std::make_unique<WarningSound>(Recorder());
        warn->SetFileName(file);
        warn->PlayWarningSound();
        QVERIFY(warn->Device().IsOpening());
    } else {
        auto alarm = std::make_unique<AlarmSound>(Recorder());
        alarm->PlayAlarmSound(file, then.For(alarm->Device()));
        QVERIFY(alarm->Device().IsOpening());
    }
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
    AlarmSound alarm(Recorder());
    const SoundDevice& device = alarm.Device();
    Then firstThen;
    Then secondThen;
    alarm.PlayAlarmSound(File("long.wav"), firstThen.For(device));
    QTRY_VERIFY(device.IsPlaying());
    QTRY_VERIFY(device.Position() > 0);

    const auto second = File("tone.wav");
    alarm.PlayAlarmSound(second, secondThen.For(device));
    QVERIFY(!device.IsPlaying());
    QCOMPARE(device.Source(), second);
    QTRY_COMPARE(secondThen.runs, 1);
    QVERIFY(device.IsPlaying());
    // The long sound would still run for many seconds; the short one ends soon.
    QTRY_VERIFY_WITH_TIMEOUT(device.AtEnd(), 8000);
    QCOMPARE(firstThen.runs, 1);
    QVERIFY(reports_.empty());
}

void SoundTest::playersAreIndependent() {
    AlarmSound alarm(Recorder());
    WarningSound warn(Recorder());
    warn.SetFileName(File("long.wav"));
    warn.PlayWarningSound();
    alarm.PlayAlarmSound(File("long.wav"), {});
    QTRY_VERIFY(warn.Device().IsPlaying());
    QTRY_VERIFY(alarm.Device().IsPlaying());

    alarm.StopAlarmSound();
    QVERIFY(!alarm.Device().IsPlaying());
    QVERIFY(warn.Device().IsPlaying());
    QVERIFY(reports_.empty());
}

void SoundTest::emptyNamesPlayNothing() {
    AlarmSound alarm(Recorder());
    WarningSound warn(Recorder());
    Then then;
    alarm.PlayAlarmSound(QString(), then.For(alarm.Device()));
    QCOMPARE(then.runs, 1); // nothing to wait for
    warn.PlayWarningSound();
    QVERIFY(alarm.Device().Source().isEmpty());
    QVERIFY(!alarm.Device().IsOpening());
    QVERIFY(warn.Device().Source().isEmpty());
    QVERIFY(!warn.Device().IsOpening());

    // A name cleared after a sound: the next warning plays nothing new.
    warn.SetFileName(File("long.wav"));
    warn.PlayWarningSound();
    QTRY_VERIFY(warn.Device().IsPlaying());
    warn.SetFileName(QString());
    warn.PlayWarningSound();
    QCOMPARE(warn.Device().Source(), File("long.wav"));
    QVERIFY(warn.Device().IsPlaying());
    QVERIFY(reports_.empty());
}

void SoundTest::stopSilencesAndIsHarmlessWithoutSound() {
    AlarmSound alarm(Recorder());
    alarm.StopAlarmSound();
    QVERIFY(!alarm.Device().IsOpen());
    QVERIFY(alarm.Device().Source().isEmpty());

    alarm.PlayAlarmSound(File("long.wav"), {});
    QTRY_VERIFY(alarm.Device().IsPlaying());
    alarm.StopAlarmSound();
    QVERIFY(!alarm.Device().IsPlaying());
    QVERIFY(!alarm.Device().IsOpen());
    alarm.StopAlarmSound();
    QVERIFY(reports_.empty());
}

void SoundTest::withoutTheModuleNothingPlays() {
    // The module is found beside the program file; a broken installation
    // makes every sound unplayable instead of ending the program.
    QVERIFY(QFile::exists(QCoreApplication::applicationDirPath() + "/libvecernice_sound.so"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^No sound can be played: .*gone"));
    SoundDevice device(File("gone/libvecernice_sound.so"));
    std::vector<bool> results;
    device.Open(File("tone.wav"), [&results](bool playable) { results.push_back(playable); });
    QVERIFY(results.empty());
    QTRY_COMPARE(results.size(), 1u);
    QVERIFY(!results.front());
    QVERIFY(!device.IsOpen());
    QVERIFY(!device.IsOpening());
    QVERIFY(!device.IsPlaying());
    device.Play();
    device.Close();
    QVERIFY(device.Source().isEmpty());
}

QTEST_MAIN(SoundTest)
#include "sound_test.moc"
