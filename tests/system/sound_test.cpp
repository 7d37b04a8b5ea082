#include "pulse_null_sink.h"
#include "system/alarm_sound.h"
#include "system/warning_sound.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <vector>

using namespace vecernice;

namespace {

struct Report {
    QString text;
    QString caption;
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
        return [this](const QString& text, const QString& caption) {
            reports_.push_back({text, caption});
        };
    }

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
    alarm.PlayAlarmSound(dir_.filePath(file));
    QVERIFY(reports_.empty());
    const SoundDevice& device = alarm.Device();
    QTRY_VERIFY(device.IsPlaying());
    QTRY_VERIFY_WITH_TIMEOUT(device.AtEnd(), 15000);
    QVERIFY(!device.IsPlaying());
    QVERIFY(reports_.empty());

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
    const auto missing = dir_.filePath(QStringLiteral("gone.wav"));
    const auto notSound = dir_.filePath(QStringLiteral("notes.mp3"));
    const auto folder = dir_.path();
    QTest::newRow("alarm, missing") << false << missing << "Nelze přehrát soubor " + missing + "!"
                                    << "Nelze přehrát soubor";
    QTest::newRow("alarm, not a sound")
        << false << notSound << "Nelze přehrát soubor " + notSound + "!"
        << "Nelze přehrát soubor";
    QTest::newRow("alarm, a folder") << false << folder << "Nelze přehrát soubor " + folder + "!"
                                     << "Nelze přehrát soubor";
    QTest::newRow("warning, missing") << true << missing << "Soubor " + missing + " neexistuje!"
                                      << "Soubor neexistuje";
    QTest::newRow("warning, not a sound")
        << true << notSound << "Soubor " + notSound + " neexistuje!"
        << "Soubor neexistuje";
}

void SoundTest::reportsAFailureOnce() {
    QFETCH(bool, warning);
    QFETCH(QString, file);
    QFETCH(QString, text);
    QFETCH(QString, caption);

    // A sound already playing on the player is silenced by the failed attempt.
    AlarmSound alarm(Recorder());
    WarningSound warn(Recorder());
    const SoundDevice& device = warning ? warn.Device() : alarm.Device();
    const auto play = [&](const QString& name) {
        if (warning) {
            warn.SetFileName(name);
            warn.PlayWarningSound();
        } else {
            alarm.PlayAlarmSound(name);
        }
    };
    play(dir_.filePath(QStringLiteral("long.wav")));
    QTRY_VERIFY(device.IsPlaying());

    play(file);
    QCOMPARE(reports_.size(), 1u); // reported before the call returned
    QCOMPARE(reports_.front().text, text);
    QCOMPARE(reports_.front().caption, caption);
    QVERIFY(!device.IsOpen());
    QVERIFY(!device.IsPlaying());
    QTest::qWait(1000); // late error signals from the back end must not add a box
    QCOMPARE(reports_.size(), 1u);
    QVERIFY(!device.IsPlaying());
}

void SoundTest::nextSoundSilencesThePrevious() {
    AlarmSound alarm(Recorder());
    const SoundDevice& device = alarm.Device();
    alarm.PlayAlarmSound(dir_.filePath(QStringLiteral("long.wav")));
    QTRY_VERIFY(device.IsPlaying());
    QTRY_VERIFY(device.Position() > 0);

    const auto second = dir_.filePath(QStringLiteral("tone.wav"));
    alarm.PlayAlarmSound(second);
    QCOMPARE(device.Source(), second);
    QTRY_VERIFY(device.IsPlaying());
    // The long sound would still run for many seconds; the short one ends soon.
    QTRY_VERIFY_WITH_TIMEOUT(device.AtEnd(), 8000);
    QVERIFY(reports_.empty());
}

void SoundTest::playersAreIndependent() {
    AlarmSound alarm(Recorder());
    WarningSound warn(Recorder());
    warn.SetFileName(dir_.filePath(QStringLiteral("long.wav")));
    warn.PlayWarningSound();
    alarm.PlayAlarmSound(dir_.filePath(QStringLiteral("long.wav")));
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
    alarm.PlayAlarmSound(QString());
    warn.PlayWarningSound();
    QVERIFY(alarm.Device().Source().isEmpty());
    QVERIFY(warn.Device().Source().isEmpty());

    // A name cleared after a sound: the next warning plays nothing new.
    warn.SetFileName(dir_.filePath(QStringLiteral("long.wav")));
    warn.PlayWarningSound();
    QTRY_VERIFY(warn.Device().IsPlaying());
    warn.SetFileName(QString());
    warn.PlayWarningSound();
    QCOMPARE(warn.Device().Source(), dir_.filePath(QStringLiteral("long.wav")));
    QVERIFY(reports_.empty());
}

void SoundTest::stopSilencesAndIsHarmlessWithoutSound() {
    AlarmSound alarm(Recorder());
    alarm.StopAlarmSound();
    QVERIFY(!alarm.Device().IsOpen());
    QVERIFY(alarm.Device().Source().isEmpty());

    alarm.PlayAlarmSound(dir_.filePath(QStringLiteral("long.wav")));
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
    SoundDevice device(dir_.filePath(QStringLiteral("gone/libvecernice_sound.so")));
    QVERIFY(!device.Open(dir_.filePath(QStringLiteral("tone.wav"))));
    QVERIFY(!device.IsOpen());
    QVERIFY(!device.IsPlaying());
    device.Play();
    device.Close();
    QVERIFY(device.Source().isEmpty());
}

QTEST_MAIN(SoundTest)
#include "sound_test.moc"
