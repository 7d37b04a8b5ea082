// SPDX-License-Identifier: GPL-3.0-or-later
// The program's own commands around the editor: ReadMe, the About window, the
// tray's power commands and "Konec", the minimise button, and the end of the
// session by a signal.
#include "app_fixture.h"

#include "alarm/arming.h"
#include "alarm/late_power_action.h"
#include "alarm/vocabulary.h"
#include "platform/linux/session_end_watcher.h"
#include "platform/linux/user_places.h"
#include "storage/saved_alarm.h"
#include "support/modal_window.h"
#include "support/open_boxes.h"
#include "windows/oaplikaci.h"

#include <QAction>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QUrl>

#include <csignal>
#include <unistd.h>

namespace {

QByteArray FileContent(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

} // namespace

/// Stands in for the desktop's default handler of local files.
class FileOpener final : public QObject {
    Q_OBJECT

public:
    QList<QUrl> opened;

public Q_SLOTS:
    void open(const QUrl& url) { opened << url; }
};

class ShellCommandsTest final : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<AppFixture> f;

    /// A clock-time message alarm an hour ahead: the kind that is saved.
    void ArmClockAlarm() {
        auto& alarm = f->alarm;
        alarm.AlarmActive = true;
        alarm.AtTimeMode = true;
        alarm.EventKind = vecernice::aeMessage;
        alarm.MessageText = "Schůzka";
        alarm.AlarmTime = f->clock.Now() + 3600 * Second;
    }

    void ChooseColour(int item) {
        auto* combo = f->child<QComboBox>("ComboBox4");
        combo->setCurrentIndex(item);
        Q_EMIT combo->activated(item);
    }

    [[nodiscard]] vecernice::AlarmState SavedAlarm() const {
        vecernice::AlarmState saved;
        (void)vecernice::RestoreAlarm(saved, f->ConfigFolder().toStdString(), vecernice::UserName(),
                                      f->clock);
        return saved;
    }

private Q_SLOTS:
    void init() { f = AppFixture::Running(); }

    void cleanup() { f.reset(); }

    void readMeOpensWithTheDesktopsHandler() {
        FileOpener opener;
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &opener, "open");

        f->child<QPushButton>("BitBtn3")->click();

        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        QCOMPARE(opener.opened.size(), 1);
        const QString path = opener.opened.constFirst().toLocalFile();
        QCOMPARE(path, QString::fromStdString(vecernice::ProgramFolder()) + "/ReadMe.txt");
        QVERIFY2(QFile::exists(path), qPrintable(path));
        QCOMPARE(vecernice::testing::DismissBoxes(), QString());
        QVERIFY(f->form1().isVisible());
    }

    // The shell is asked as always; whatever it shows is all the user sees.
    void readMeAbsentChangesNothing() {
        f = std::make_unique<AppFixture>();
        f->UseProgramFolderWithout({"ReadMe.txt"});
        f->Create();
        f->Show();
        ArmClockAlarm();
        const vecernice::AlarmState before = f->alarm;
        f->Type("Edit7", "Schůzka");
        FileOpener opener;
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &opener, "open");

        f->child<QPushButton>("BitBtn3")->click();

        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        const QString path = QString::fromStdString(f->places.programFolder) + "/ReadMe.txt";
        QCOMPARE(opener.opened, QList<QUrl>{QUrl::fromLocalFile(path)});
        QVERIFY(!QFile::exists(path));
        QCOMPARE(vecernice::testing::DismissBoxes(), QString());
        QVERIFY(f->form1().isVisible());
        QCOMPARE(f->child<QLineEdit>("Edit7")->text(), QString("Schůzka"));
        const auto& alarm = f->alarm;
        QVERIFY(alarm.AlarmActive);
        QCOMPARE(alarm.AlarmTime, before.AlarmTime);
        QCOMPARE(alarm.MessageText, before.MessageText);
        QCOMPARE(f->terminated->count(), 0);
    }

    void aboutWindowIsModalToTheMainWindowOnly() {
        vecernice::testing::TrayItem("Oaplikaci1")->trigger();
        auto& about = f->form4();
        QVERIFY(QTest::qWaitForWindowExposed(&about));
        QCOMPARE(vecernice::testing::ModalWindow(), &about);
        // Qt's own modality would hold back the tray icon's window as well.
        QCOMPARE(QApplication::activeModalWidget(), nullptr);

        // "Aktivovat" takes no click meanwhile.
        f->child<QLineEdit>("Edit1")->setText("23");
        QTest::mouseClick(f->child<QPushButton>("BitBtn1"), Qt::LeftButton);
        QVERIFY(!f->alarm.AlarmActive);

        about.findChild<QPushButton*>("BitBtn1")->click();
        QVERIFY(about.isHidden());
        QCOMPARE(vecernice::testing::ModalWindow(), nullptr);
        QTest::mouseClick(f->child<QPushButton>("BitBtn1"), Qt::LeftButton);
        QVERIFY(f->alarm.AlarmActive);
        QCOMPARE(f->terminated->count(), 0);
    }

    void trayPowerCommands_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("request");
        QTest::addColumn<bool>("programEnds");
        QTest::newRow("power off") << "Vypnoutpota1"
                                   << "PowerOff" << true;
        QTest::newRow("restart") << "Restartovatpota1"
                                 << "Reboot" << true;
        QTest::newRow("log off") << "Odhlsituivatele1"
                                 << "TerminateOwnSession" << true;
        QTest::newRow("standby") << "Aktivovatspornreim1"
                                 << "Suspend" << false;
        QTest::newRow("hibernate") << "Hybernace1"
                                   << "Hibernate" << true;
    }

    // The commands that leave the program close the main window first, which
    // saves the alarm and the colour scheme.
    void trayPowerCommands() {
        QFETCH(QString, item);
        QFETCH(QString, request);
        QFETCH(bool, programEnds);
        f->power.reachable = true;
        ArmClockAlarm();
        ChooseColour(3);

        vecernice::testing::PopupMenu1()->findChild<QAction*>(item)->trigger();
        QVERIFY(f->power.requests.isEmpty());
        QVERIFY(f->power.AnswerNext()); // the service is found

        // The program ends only once its request has been answered.
        QCOMPARE(f->power.requests, QStringList{request});
        QCOMPARE(f->terminated->count(), 0);
        QVERIFY(f->power.AnswerNext());
        QVERIFY(!f->power.AnswerNext());

        QCOMPARE(f->terminated->count() > 0, programEnds);
        QCOMPARE(f->form1().isVisible(), !programEnds);
        const QByteArray colour = FileContent(f->ConfigFolder() + "/Color.dat");
        QCOMPARE(colour, programEnds ? QByteArray("green\r\n") : QByteArray());
        QCOMPARE(SavedAlarm().AlarmActive, programEnds);
    }

    void aPowerActionHeldByAFailedSave_data() {
        QTest::addColumn<bool>("byAlarm");
        QTest::addColumn<int>("seenAfterSeconds");
        QTest::addColumn<bool>("madeThen");
        QTest::newRow("alarm, seen within the minute") << true << 50 << true;
        QTest::newRow("alarm, seen hours later") << true << 3 * 3600 << false;
        QTest::newRow("tray command, seen hours later") << false << 3 * 3600 << true;
    }

    // The close handling's failure box holds the request up. An alarm's power
    // action is not carried out more than a minute after its moment: the box
    // that tells it was missed, and why, comes instead, and the program goes
    // on. The user's own command from the tray is still made.
    void aPowerActionHeldByAFailedSave() {
        QFETCH(bool, byAlarm);
        QFETCH(int, seenAfterSeconds);
        QFETCH(bool, madeThen);
        f->power.reachable = true;
        // The colour scheme cannot be written over a folder.
        const QString scheme = f->ConfigFolder() + "/Color.dat";
        (void)QFile::remove(scheme);
        QVERIFY2(QDir().mkpath(scheme), qPrintable(scheme));
        const double alarmTime = f->clock.Now();
        if (byAlarm) {
            f->ArmDirectly(vecernice::aePowerOff, 0, 0);
            f->shell().Timer1Timer();
        } else {
            vecernice::testing::TrayItem("Vypnoutpota1")->trigger();
        }
        QVERIFY(f->power.AnswerNext()); // the service is found
        QVERIFY(vecernice::testing::OpenBox());
        QVERIFY(f->power.requests.isEmpty());

        f->clock.AdvanceSeconds(seenAfterSeconds);
        QStringList shown;
        while (vecernice::testing::OpenBox() && f->power.requests.isEmpty())
            shown << vecernice::testing::Answer(QMessageBox::Ok);
        if (madeThen) {
            QCOMPARE(f->power.requests, QStringList{"PowerOff"});
            QVERIFY(f->power.AnswerNext());
        } else {
            QVERIFY(f->power.requests.isEmpty());
            const auto missed = vecernice::MissedActionNoticeFor(
                vecernice::aePowerOff, alarmTime, vecernice::MissedBecause::AnsweredLate);
            QCOMPARE(shown.takeLast(), QString::fromStdString(missed.Caption + ": " + missed.Text));
        }
        // The close handling's failures, then nothing more.
        QVERIFY(!shown.isEmpty());
        for (const QString& failure : shown)
            QVERIFY2(failure.contains("Color.dat"), qPrintable(failure));
        QCOMPARE(vecernice::testing::OpenBox(), nullptr);
        QCOMPARE(f->terminated->count(), madeThen ? 1 : 0);
    }

    // An alarm armed while the fired one's sound failure box is open has a
    // moment of its own, which does not stretch the fired alarm's minute.
    void anAlarmArmedMeanwhileLeavesTheFiredOnesMoment() {
        f->power.reachable = true;
        const QString scheme = f->ConfigFolder() + "/Color.dat";
        (void)QFile::remove(scheme);
        QVERIFY2(QDir().mkpath(scheme), qPrintable(scheme));
        const double alarmTime = f->clock.Now();
        f->ArmDirectly(vecernice::aePowerOff, 0, 0);
        f->alarm.AlarmSound = (f->home.path() + "/missing.wav").toStdString();
        f->shell().Timer1Timer();
        QTRY_VERIFY(vecernice::testing::OpenBox());

        f->clock.AdvanceSeconds(30);
        vecernice::ArmingFields later;
        later.ComboBox1 = vecernice::amAfterDelay;
        later.Edit1 = "1";
        later.Edit2 = "0";
        later.Edit3 = "0";
        later.Edit7 = "Schůzka";
        QVERIFY(!f->shell().Commands().ArmFromCommandLine(later));
        f->clock.AdvanceSeconds(20);
        QVERIFY(vecernice::testing::Answer(QMessageBox::Ok).contains("missing.wav"));
        QVERIFY(f->power.AnswerNext()); // the service is found

        // The close handling's failure boxes, seen after the minute.
        f->clock.AdvanceSeconds(60);
        QString last;
        while (vecernice::testing::OpenBox())
            last = vecernice::testing::Answer(QMessageBox::Ok);
        QVERIFY(f->power.requests.isEmpty());
        const auto missed = vecernice::MissedActionNoticeFor(
            vecernice::aePowerOff, alarmTime, vecernice::MissedBecause::AnsweredLate);
        QCOMPARE(last, QString::fromStdString(missed.Caption + ": " + missed.Text));
        QCOMPARE(f->terminated->count(), 0);
    }

    void konecFromTheTraySavesAndEnds() {
        ArmClockAlarm();
        ChooseColour(0);

        vecernice::testing::TrayItem("Konec1")->trigger();

        QCOMPARE(f->terminated->count(), 1);
        QVERIFY(f->power.requests.isEmpty());
        QCOMPARE(FileContent(f->ConfigFolder() + "/Color.dat"), QByteArray("classic\r\n"));
        const auto saved = SavedAlarm();
        QVERIFY(saved.AlarmActive);
        QCOMPARE(saved.MessageText, std::string("Schůzka"));
    }

    void minimiseButtonHidesToTheTray() {
        f->form1().showMinimized();

        QTRY_VERIFY(!f->form1().isVisible());
        QCOMPARE(vecernice::testing::TrayItem("Obnovit1")->text(), QString("Obnovit"));

        f->child<QLineEdit>("Edit3")->setFocus();
        vecernice::testing::TrayItem("Obnovit1")->trigger();
        QVERIFY(f->form1().isVisible());
        QVERIFY(!f->form1().isMinimized());
        QCOMPARE(vecernice::testing::TrayItem("Obnovit1")->text(), QString("Minimalizovat"));
        QCOMPARE(f->form1().focusWidget(), f->child("Edit1"));
        QCOMPARE(vecernice::testing::DismissBoxes(), QString());
    }

    // What logind sends when the session ends or the machine shuts down.
    void sigtermSavesAndEnds() {
        vecernice::SessionEndWatcher sessionEnd;
        f->app->WatchSessionEnd(sessionEnd);
        ArmClockAlarm();
        ChooseColour(4);

        QCOMPARE(::kill(::getpid(), SIGTERM), 0);

        QTRY_COMPARE(f->terminated->count(), 1);
        QCOMPARE(FileContent(f->ConfigFolder() + "/Color.dat"), QByteArray("yellow\r\n"));
        QVERIFY(SavedAlarm().AlarmActive);
    }
};

QTEST_MAIN(ShellCommandsTest)
#include "shell_commands_test.moc"
