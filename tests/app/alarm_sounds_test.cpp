// SPDX-License-Identifier: GPL-3.0-or-later
// The sounds in the running program, on players that play nothing: the alarm
// sound starts before the alarm's action, the warning sound with the warning,
// and a cancelled alarm's sound never starts.
#include "app_fixture.h"

#include "alarm/vocabulary.h"
#include "support/fake_sound_player.h"
#include "support/open_boxes.h"

#include <QFile>
#include <QMessageBox>

#include <memory>

class AlarmSoundsTest final : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<AppFixture> f;
    vecernice::testing::FakeSounds sounds;

    /// A sound file that exists; the fake players never read it.
    std::string SoundFile(const char* name) {
        const QString path = f->home.filePath(QString::fromLatin1(name));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write("RIFF") != 4)
            qFatal("cannot write %s", qPrintable(path));
        return path.toStdString();
    }

private Q_SLOTS:
    void init() {
        sounds = {};
        f = std::make_unique<AppFixture>();
        f->sounds = sounds.Players();
        f->Create();
        f->Show();
    }
    void cleanup() { f.reset(); }

    void theAlarmSoundStartsBeforeTheAction_data() {
        QTest::addColumn<int>("kind");
        QTest::newRow("the message") << int(vecernice::aeMessage);
        QTest::newRow("standby") << int(vecernice::aeStandby);
    }

    void theAlarmSoundStartsBeforeTheAction() {
        QFETCH(int, kind);
        f->power.reachable = true;
        f->ArmDirectly(kind, 1, 0, "Čaj");
        f->alarm.AlarmSound = SoundFile("zvonek.wav");
        bool actedAtPlay = true;
        sounds.playing = [&] {
            // Any question to the power service, the first step, is an action.
            actedAtPlay = AppFixture::Shown<vecernice::TForm3>() || f->power.questions > 0;
        };

        f->clock.AdvanceSeconds(1);
        if (kind == vecernice::aeMessage) {
            QTRY_VERIFY(AppFixture::Shown<vecernice::TForm3>());
        } else {
            // The privilege step asks first, then the request follows.
            QTRY_COMPARE(f->power.questions, 1);
            QVERIFY(f->power.AnswerNext());
            QTRY_COMPARE(f->power.requests, QStringList{"Suspend"});
        }
        QCOMPARE(sounds.log, (QStringList{"load zvonek.wav", "play zvonek.wav"}));
        QVERIFY(!actedAtPlay);
    }

    void theWarningSoundPlaysWithTheWarning() {
        f->ArmDirectly(vecernice::aeMessage, 60, 30, "Čaj");
        f->alarm.WarningSound = SoundFile("pozor.wav");
        f->clock.AdvanceSeconds(30);
        QTRY_VERIFY(AppFixture::Shown<vecernice::TForm2>());
        QTRY_COMPARE(sounds.log.filter("play"), QStringList{"play pozor.wav"});
        QVERIFY(!AppFixture::Shown<vecernice::TForm3>());
    }

    // A sound due within seconds is opened ahead; cancelled, its alarm's
    // sound never starts.
    void aCancelledAlarmsSoundNeverStarts() {
        f->ArmDirectly(vecernice::aeMessage, 3, 0, "Čaj");
        f->alarm.AlarmSound = SoundFile("zvonek.wav");
        f->shell().Timer1Timer();
        QTRY_COMPARE(sounds.log, QStringList{"load zvonek.wav"});
        Q_EMIT f->ikona().zruitalarm1Triggered();
        QCOMPARE(vecernice::testing::Answer(QMessageBox::Yes),
                 QString("Zrušení alarmu: Opravdu chcete zrušit alarm?"));
        vecernice::testing::DismissBoxes();
        f->clock.AdvanceSeconds(3);
        f->shell().Timer1Timer();
        QVERIFY(!AppFixture::Made<vecernice::TForm3>());
        QVERIFY(sounds.log.filter("play").isEmpty());
    }
};

QTEST_MAIN(AlarmSoundsTest)
#include "alarm_sounds_test.moc"
