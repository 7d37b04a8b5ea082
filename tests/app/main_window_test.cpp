// SPDX-License-Identifier: GPL-3.0-or-later
// The main window wired to the core, the storage and the windows: real
// widgets, real 500 ms timers, a fake clock and a temporary settings folder.
#include "app_fixture.h"

#include "alarm/alarm_state.h"
#include "alarm/arming.h"
#include "alarm/vocabulary.h"
#include "app/updown.h"
#include "platform/linux/user_places.h"
#include "storage/saved_alarm.h"
#include "support/modal_window.h"
#include "support/open_boxes.h"
#include "support/scoped_variable.h"
#include "support/shown_text.h"
#include "support/tray_menu.h"
#include "windows/infooalarmu.h"
#include "windows/oaplikaci.h"
#include "windows/upozorneni.h"
#include "windows/window_look.h"
#include "windows/zprava.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QToolButton>
#include <optional>

using vecernice::testing::Answer;
using vecernice::testing::DismissBoxes;
using vecernice::testing::OpenBox;

class MainWindowTest final : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<AppFixture> f;

    QWidget* Form2Child(const char* name) {
        return f->form2().findChild<QWidget*>(QLatin1String(name));
    }

private Q_SLOTS:
    void init() { f = std::make_unique<AppFixture>(); }

    void cleanup() { f.reset(); }

    void armingRefusals_data() {
        QTest::addColumn<QString>("hours");
        QTest::addColumn<QString>("minutes");
        QTest::addColumn<QString>("day");
        QTest::addColumn<QString>("month");
        QTest::addColumn<QString>("year");
        QTest::addColumn<bool>("warn");
        QTest::addColumn<QString>("lead");
        QTest::addColumn<int>("unit");
        QTest::addColumn<QString>("expected");

        // The fake clock reads 10 June 2030, 12:00:00.
        QTest::newRow("1 hours beyond the spinner")
            << "25"
            << "30"
            << "10"
            << "6"
            << "2030" << false << "0" << 0 << "Špatný čas alarmu: Špatně zadaný čas alarmu!";
        QTest::newRow("2 31 April")
            << "13"
            << "00"
            << "31"
            << "4"
            << "2031" << false << "0" << 0 << "Špatné datum alarmu: Špatně zadané datum alarmu!";
        QTest::newRow("2 year beyond the spinner")
            << "13"
            << "00"
            << "1"
            << "1"
            << "2200" << false << "0" << 0 << "Špatné datum alarmu: Špatně zadané datum alarmu!";
        QTest::newRow("4 empty lead")
            << "13"
            << "00"
            << "10"
            << "6"
            << "2030" << true << "" << 0
            << "Špatně zadaný čas: Špatně zadaný čas upozornění na alarm!";
        QTest::newRow("5 in the past")
            << "11"
            << "59"
            << "10"
            << "6"
            << "2030" << false << "0" << 0 << "Špatně zadaný čas: Špatně zadaný čas alarmu!";
        QTest::newRow("6 warning in the past")
            << "12"
            << "05"
            << "10"
            << "6"
            << "2030" << true << "10" << 1
            << "Špatně zadaný čas: Špatně zadaný čas upozornění na alarm!";
    }

    void armingRefusals() {
        QFETCH(QString, hours);
        QFETCH(QString, minutes);
        QFETCH(QString, day);
        QFETCH(QString, month);
        QFETCH(QString, year);
        QFETCH(bool, warn);
        QFETCH(QString, lead);
        QFETCH(int, unit);
        QFETCH(QString, expected);

        f->Create();
        f->Show();
        f->child<QLineEdit>("Edit1")->setText(hours);
        f->child<QLineEdit>("Edit2")->setText(minutes);
        f->child<QLineEdit>("Edit3")->setText("00");
        f->child<QLineEdit>("Edit4")->setText(day);
        f->child<QLineEdit>("Edit5")->setText(month);
        f->child<QLineEdit>("Edit6")->setText(year);
        f->child<QCheckBox>("CheckBox2")->setChecked(warn);
        f->child<QComboBox>("ComboBox3")->setCurrentIndex(unit);
        f->child<QLineEdit>("Edit8")->setText(lead);
        (void)DismissBoxes();

        f->child<QPushButton>("BitBtn1")->click();

        QVERIFY(OpenBox());
        QCOMPARE(OpenBox()->icon(), QMessageBox::Warning);
        QCOMPARE(DismissBoxes(), expected);
        QVERIFY(f->form1().isVisible());
        QVERIFY(!f->alarm.AlarmActive);
        QVERIFY(!vecernice::testing::TrayItem("Zruitalarm1")->isVisible());
    }

    void successfulArmingHidesToTheTray() {
        f->Create();
        f->Show();
        f->child<QLineEdit>("Edit1")->setText("12");
        f->child<QLineEdit>("Edit2")->setText("30");
        f->child<QLineEdit>("Edit7")->setText("Čaj!");
        f->child<QLineEdit>("Edit8")->setText("5");
        f->child<QComboBox>("ComboBox3")->setCurrentIndex(1);

        f->child<QPushButton>("BitBtn1")->click();

        QCOMPARE(DismissBoxes(), QString());
        const auto& alarm = f->alarm;
        QVERIFY(alarm.AlarmActive);
        QVERIFY(alarm.WarningPending);
        QCOMPARE(alarm.MessageText, std::string("Čaj!"));
        QVERIFY(!f->form1().isVisible());
        QVERIFY(vecernice::testing::TrayItem("Zruitalarm1")->isVisible());
        QCOMPARE(vecernice::testing::TrayItem("Obnovit1")->text(), QString("Obnovit"));
        QVERIFY(!vecernice::testing::TrayItem("Obnovit1")->icon().isNull());
    }

    // The moment of arming is recorded only once the first tray item shows
    // "Obnovit" with its picture; a picture that fails keeps the earlier one.
    void armedAtFollowsTheObnovitPicture_data() {
        QTest::addColumn<bool>("picturesPresent");
        QTest::newRow("picture loads") << true;
        QTest::newRow("bmp folder missing") << false;
    }

    void armedAtFollowsTheObnovitPicture() {
        QFETCH(bool, picturesPresent);
        QTemporaryDir bare;
        if (!picturesPresent)
            f->places.programFolder = bare.path().toStdString();
        f->Create();
        f->Show();
        // The first item's starting picture is the program's own.
        QCOMPARE(DismissBoxes(), QString());
        QVERIFY(!vecernice::testing::TrayItem("Obnovit1")->icon().isNull());
        const vecernice::TDateTime earlier = f->clock.Now() - 3600 * Second;
        f->alarm.ArmedAt = earlier;
        f->child<QLineEdit>("Edit1")->setText("13");

        f->child<QPushButton>("BitBtn1")->click();

        const QString boxes = DismissBoxes();
        const auto& alarm = f->alarm;
        QVERIFY(alarm.AlarmActive);
        QCOMPARE(vecernice::testing::TrayItem("Obnovit1")->text(), QString("Obnovit"));
        if (picturesPresent) {
            QCOMPARE(boxes, QString());
            QCOMPARE(alarm.ArmedAt, f->clock.Now());
            QVERIFY(!f->form1().isVisible());
        } else {
            QVERIFY2(boxes.contains(bare.path() + "/bmp/obnovit.bmp"), qPrintable(boxes));
            QCOMPARE(alarm.ArmedAt, earlier);
            QVERIFY(f->form1().isVisible());
        }
    }

    // The line of names.dat is data: shown as it is, never as markup.
    void nameDayLineShowsAsText() {
        QTemporaryDir folder;
        QFile names(folder.filePath("names.dat"));
        QVERIFY(names.open(QIODevice::WriteOnly));
        // 10 June is line 161.
        const QByteArray line = "<b>Jan</b> &amp; Eva";
        for (int i = 0; i < 366; ++i)
            names.write((i == 161 ? line : QByteArray("Nikdo")) + "\r\n");
        names.close();
        f->places.programFolder = folder.path().toStdString();
        f->Create();
        f->Show();
        auto* const banner = f->child<QLabel>("Label15");
        QCOMPARE(vecernice::testing::ShownText(banner), QString("Svátek má " + line));
        f->shell().Timer1Timer();
        QCOMPARE(vecernice::testing::ShownText(banner), QString("Svátek má " + line));
    }

    void warningDialogLayout_data() {
        QTest::addColumn<int>("kind");
        for (int kind = 0; kind <= 5; ++kind)
            QTest::addRow("kind %d", kind) << kind;
    }

    void warningDialogLayout() {
        QFETCH(int, kind);
        f->Create();
        f->Show();
        f->ArmDirectly(kind, 60, 120, "");
        int dialogWidth = 0, label1Width = 0, label5Width = 0, okLeft = 0, cancelLeft = 0;

        f->shell().Timer1Timer();

        auto& form2 = f->form2();
        QVERIFY(form2.isVisible());
        const QString line = static_cast<QLabel*>(Form2Child("Label1"))->text();
        label1Width = Form2Child("Label1")->width();
        label5Width = Form2Child("Label5")->width();
        okLeft = Form2Child("BitBtn1")->x();
        cancelLeft = Form2Child("BitBtn2")->x();
        dialogWidth = form2.width();
        form2.BitBtn1Click();

        QCOMPARE(line.toStdString(), *vecernice::WarningLine(kind));
        QVERIFY(label1Width > 200);
        QCOMPARE(label5Width, label1Width);
        QCOMPARE(dialogWidth, label1Width + 27);
        QCOMPARE(okLeft, (dialogWidth - 163) / 2);
        QCOMPARE(cancelLeft, okLeft + 88);
        QVERIFY(!f->form2().isVisible());
        QVERIFY(f->alarm.AlarmActive);
        QVERIFY(!f->alarm.WarningPending);
    }

    void alarmFiresWhileTheWarningIsOpen() {
        f->Create();
        f->Show();
        f->ArmDirectly(vecernice::aeMessage, 60, 120, "Vstávej");
        f->shell().Timer1Timer();
        QVERIFY(f->form2().isVisible());
        QCOMPARE(vecernice::testing::ModalWindow(), &f->form2());
        // The countdown from the first moment, not the hint of the tick before.
        QCOMPARE(static_cast<QLabel*>(Form2Child("Label2"))->text(), QString("0:01:00"));

        // The real Timer1 fires the alarm while the dialog is open.
        f->clock.AdvanceSeconds(61);
        QTRY_VERIFY(!f->alarm.AlarmActive);

        QVERIFY(!f->form2().isVisible());
        QCOMPARE(vecernice::testing::ModalWindow(), nullptr);
        QVERIFY(!f->alarm.AlarmActive);
        QVERIFY(f->form3().isVisible());
        QCOMPARE(vecernice::testing::FieldText(f->form3(), "Memo1"), QString("Vstávej"));
        QCOMPARE(vecernice::testing::ShownHint(f->ikona()), QString("Vecernice 1.1 CZ"));
        QVERIFY(!vecernice::testing::TrayItem("Zruitalarm1")->isVisible());
    }

    void cancelFromTheWarningDialog_data() {
        QTest::addColumn<bool>("yes");
        QTest::newRow("No keeps the alarm") << false;
        QTest::newRow("Yes cancels it") << true;
    }

    void cancelFromTheWarningDialog() {
        QFETCH(bool, yes);
        f->Create();
        f->Show();
        f->ArmDirectly(vecernice::aePowerOff, 60, 120, "");
        f->ikona().SetZruitalarm1Visible(true);
        f->shell().Timer1Timer();
        QVERIFY(f->form2().isVisible());

        static_cast<QPushButton*>(Form2Child("BitBtn2"))->click();
        QVERIFY(OpenBox());
        QCOMPARE(OpenBox()->icon(), QMessageBox::Question);
        // The dialog waits under the question, which takes the input.
        QVERIFY(f->form2().isVisible());
        QCOMPARE(vecernice::testing::ModalWindow(), OpenBox());
        QVERIFY(!vecernice::testing::InputReaches(&f->form2()));
        QCOMPARE(Answer(yes ? QMessageBox::Yes : QMessageBox::No),
                 QString("Zrušení alarmu: Opravdu chcete zrušit alarm?"));

        QVERIFY(!f->form2().isVisible());
        QCOMPARE(f->alarm.AlarmActive, !yes);
        QCOMPARE(vecernice::testing::TrayItem("Zruitalarm1")->isVisible(), !yes);
        QCOMPARE(DismissBoxes(), yes ? QString("Zrušení alarmu: Alarm byl zrušen.") : QString());
    }

    void messageAlarmOpensTheMessageWindow() {
        f->Create();
        f->Show();
        // Once made (by a click on the icon), the information window follows
        // the tick, shown or not.
        Q_EMIT f->ikona().clicked();
        f->form5().hide();
        f->ArmDirectly(vecernice::aeMessage, 0, 0, "Zavolat domů");
        QTRY_VERIFY_WITH_TIMEOUT(AppFixture::Shown<vecernice::TForm3>(), 3000);
        QCOMPARE(vecernice::testing::FieldText(f->form3(), "Memo1"), QString("Zavolat domů"));
        QVERIFY(!f->alarm.AlarmActive);
        f->form5().ShowInFront();
        QCOMPARE(vecernice::testing::FieldText(f->form5(), "Edit1"),
                 QString("Alarm není nastaven."));
    }

    // The message and the sound file's path are the user's: markup in them
    // shows as typed.
    void firedAlarmShowsTheUsersTextsAsTyped() {
        f->Create();
        f->Show();
        const QString message = "<b>Vstávej</b> a&lt;b";
        const QString sound = "/nonexistent/<b>budik</b>.mp3";
        f->ArmDirectly(vecernice::aeMessage, 0, 0, message.toStdString());
        f->alarm.AlarmSound = sound.toStdString();

        f->shell().Timer1Timer();

        // The sound's failure first, then the message.
        QTRY_VERIFY(OpenBox());
        auto* const label = OpenBox()->findChild<QLabel*>("qt_msgbox_label");
        QVERIFY(label);
        QCOMPARE(vecernice::testing::ShownText(label), "Nelze přehrát soubor " + sound + "!");
        (void)DismissBoxes();
        QVERIFY(f->form3().isVisible());
        QCOMPARE(vecernice::testing::FieldText(f->form3(), "Memo1"), message);
    }

    void alarmDueBetweenTicksFiresOnTime_data() {
        QTest::addColumn<double>("alarmIn");
        QTest::addColumn<double>("lead");
        QTest::newRow("alarm 100 ms after a tick") << 0.1 << 0.0;
        QTest::newRow("warning 100 ms after a tick, alarm 200 ms later") << 0.3 << 0.2;
    }

    // Without the regular tick (in the tray there is none), the program ticks
    // by itself for the warning's moment and then for the alarm's. The clock
    // reaches a moment only once the program shows what the moment before it
    // brought: a tick that comes late still finds the moment it was planned
    // for, never the next one.
    void alarmDueBetweenTicksFiresOnTime() {
        QFETCH(double, alarmIn);
        QFETCH(double, lead);
        f->Create();
        f->Show();
        auto* const timer1 = f->shell().findChild<QTimer*>("Timer1");
        QTRY_VERIFY(timer1->isActive());
        timer1->stop();
        f->ArmDirectly(vecernice::aeMessage, alarmIn, lead, "Čaj");
        const vecernice::TDateTime alarmTime = f->alarm.AlarmTime;

        f->shell().Timer1Timer();
        QVERIFY(!AppFixture::Made<vecernice::TForm2>());
        QVERIFY(!AppFixture::Made<vecernice::TForm3>());

        if (lead > 0) {
            f->clock.Set(alarmTime - f->alarm.LeadTime);
            QTRY_VERIFY(AppFixture::Shown<vecernice::TForm2>());
            QVERIFY(f->alarm.AlarmActive);
            QVERIFY(!AppFixture::Made<vecernice::TForm3>());
            // The dialog on the screen brings the regular tick back; without
            // it again, only the tick for the alarm's moment can fire it.
            QTRY_VERIFY(timer1->isActive());
            timer1->stop();
        }
        f->clock.Set(alarmTime);

        QTRY_VERIFY(AppFixture::Shown<vecernice::TForm3>());
        QVERIFY(!f->alarm.AlarmActive);
        // The warning dialog is made only to be shown; firing closed it.
        QCOMPARE(AppFixture::Made<vecernice::TForm2>() != nullptr, lead > 0);
        QVERIFY(!AppFixture::Shown<vecernice::TForm2>());
        QCOMPARE(vecernice::testing::FieldText(f->form3(), "Memo1"), QString("Čaj"));
    }

    void restoresAtFirstShowAndSavesOnKonec() {
        vecernice::AlarmState saved;
        saved.AlarmActive = true;
        saved.AtTimeMode = true;
        saved.EventKind = vecernice::aeRestart;
        saved.AlarmTime = f->clock.Now() + 3600 / vecernice::SecsPerDay;
        saved.LeadTime = 60 / vecernice::SecsPerDay;
        saved.WarningPending = true;
        QVERIFY(
            !vecernice::SaveAlarm(saved, f->ConfigFolder().toStdString(), vecernice::UserName()));

        f->Create();
        QVERIFY(!f->alarm.AlarmActive);
        f->Show();

        const auto& alarm = f->alarm;
        QVERIFY(alarm.AlarmActive);
        QCOMPARE(alarm.EventKind, vecernice::aeRestart);
        QCOMPARE(alarm.AlarmTime, saved.AlarmTime);
        QVERIFY(vecernice::testing::TrayItem("Zruitalarm1")->isVisible());
        // The editor shows the present moment, not the restored alarm.
        QCOMPARE(f->child<QLineEdit>("Edit1")->text(), QString("12"));
        QCOMPARE(f->child<QLineEdit>("Edit2")->text(), QString("00"));
        QCOMPARE(f->child<QLineEdit>("Edit6")->text(), QString("2030"));
        QVERIFY(f->form1().isVisible());

        // Re-armed as a delay, which is not kept: "Konec" records no alarm.
        f->alarm.AtTimeMode = false;
        f->child<QPushButton>("BitBtn2")->click();
        QCOMPARE(f->terminated->count(), 1);
        vecernice::AlarmState reread;
        (void)vecernice::RestoreAlarm(reread, f->ConfigFolder().toStdString(),
                                      vecernice::UserName(), f->clock);
        QVERIFY(!reread.AlarmActive);
    }

    void colourSchemeAppliesToAllWindowsAndIsWrittenOnClose() {
        QDir().mkpath(f->ConfigFolder());
        QFile file(f->ConfigFolder() + "/Color.dat");
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("yellow\r\n");
        file.close();

        f->Create();
        f->Show();
        f->MakeSecondaryWindows();
        const QList<QWidget*> windows = {&f->form1(), &f->form2(), &f->form3(), &f->form4(),
                                         &f->form5()};
        const QColor tooltip =
            vecernice::SystemColourShade(vecernice::SystemColour::InfoBackground);
        QCOMPARE(f->child<QComboBox>("ComboBox4")->currentIndex(), 4);
        for (QWidget* window : windows)
            QCOMPARE(window->palette().color(QPalette::Window), tooltip);

        auto* combo = f->child<QComboBox>("ComboBox4");
        combo->setCurrentIndex(3);
        Q_EMIT combo->activated(3);
        for (QWidget* window : windows)
            QCOMPARE(window->palette().color(QPalette::Window), QColor(192, 220, 192));

        // The close box: the close handling runs, the program ends.
        f->form1().close();
        QCOMPARE(f->terminated->count(), 1);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("green\r\n"));
    }

    // Start-up makes the main window alone; the others come when first
    // needed, once, in the colour chosen before.
    void secondaryWindowsAreMadeWhenFirstNeeded() {
        const auto made = [](const char* className) {
            int count = 0;
            for (const QWidget* window : QApplication::topLevelWidgets())
                count += window->inherits(className) ? 1 : 0;
            return count;
        };
        f->Create();
        f->Show();
        f->shell().Timer1Timer();
        for (const char* window :
             {"vecernice::TForm2", "vecernice::TForm3", "vecernice::TForm4", "vecernice::TForm5"})
            QVERIFY2(made(window) == 0, window);

        auto* combo = f->child<QComboBox>("ComboBox4");
        combo->setCurrentIndex(3);
        Q_EMIT combo->activated(3);
        for (int opening = 0; opening < 2; ++opening) {
            vecernice::testing::TrayItem("Oaplikaci1")->trigger();
            QWidget* about = vecernice::testing::ModalWindow();
            QVERIFY(about);
            QCOMPARE(about->palette().color(QPalette::Window), QColor(192, 220, 192));
            about->close();
        }
        QCOMPARE(made("vecernice::TForm4"), 1);
        QCOMPARE(made("vecernice::TForm2"), 0);
    }

    // The icon joins the notification area once the window is on the screen
    // (its round trips to the display would delay the window), or at the
    // first tick of a window that is never drawn.
    // It comes with the countdown as its hint, never the start-up text
    // (which a click would also show in the alarm information window).
    void trayIconAppearsOnceTheWindowIsDrawn() {
        f->Create();
        const auto& tray = f->ikona();
        QVERIFY(!vecernice::testing::ikona(tray));
        f->Show();
        QTRY_VERIFY(vecernice::testing::ikona(tray) &&
                    vecernice::testing::ikona(tray)->isVisible());
        QCOMPARE(vecernice::testing::ShownHint(f->ikona()), QString("Vecernice 1.1 CZ"));
        // With it, the windows' icon gains the sizes task switchers draw.
        QVERIFY(f->form1().windowIcon().availableSizes().contains(QSize(128, 128)));
    }

    void trayIconAppearsAtTheFirstTickOfAnUndrawnWindow() {
        f->Create();
        const auto& tray = f->ikona();
        QVERIFY(!vecernice::testing::ikona(tray));
        f->shell().Timer1Timer();
        QVERIFY(vecernice::testing::ikona(tray) && vecernice::testing::ikona(tray)->isVisible());
    }

    void trayToggle() {
        f->Create();
        f->Show();
        auto& tray = f->ikona();
        QCOMPARE(vecernice::testing::TrayItem("Obnovit1")->text(), QString("Minimalizovat"));

        Q_EMIT tray.obnovit1Triggered();
        QVERIFY(!f->form1().isVisible());
        QCOMPARE(vecernice::testing::TrayItem("Obnovit1")->text(), QString("Obnovit"));

        // Ticks in the tray leave the clock line alone; it is right again the
        // moment the window shows.
        auto* const clockLine = f->child<QLabel>("Label1");
        QCOMPARE(clockLine->text(), QString("12:00:00"));
        f->clock.AdvanceSeconds(3600 + 23 * 60 + 45);
        f->shell().Timer1Timer();

        Q_EMIT tray.obnovit1Triggered();
        QVERIFY(f->form1().isVisible());
        QVERIFY(!f->form1().isMinimized());
        QCOMPARE(clockLine->text(), QString("13:23:45"));
        QCOMPARE(vecernice::testing::TrayItem("Obnovit1")->text(), QString("Minimalizovat"));
        QCOMPARE(DismissBoxes(), QString());
    }

    // Minimised where there is no tray, on X11 and Wayland alike: the task bar
    // or the dock brings it back. Arming, "Minimalizovat" and the minimise
    // button all leave it minimised with "Obnovit" in the menu, and a tray
    // that comes later takes it.
    void withoutATrayHidingMinimises_data() {
        QTest::addColumn<bool>("wayland");
        QTest::addColumn<QString>("hiddenBy");
        for (const bool wayland : {false, true}) {
            const char* session = wayland ? "Wayland" : "X11";
            for (const char* hiddenBy : {"arming", "Minimalizovat", "minimise button"})
                QTest::addRow("%s, %s", session, hiddenBy) << wayland << QString(hiddenBy);
        }
    }
    void withoutATrayHidingMinimises() {
        QFETCH(bool, wayland);
        QFETCH(QString, hiddenBy);
        const vecernice::testing::ScopedVariable display(
            "WAYLAND_DISPLAY", wayland ? std::optional(QByteArray("wayland-1")) : std::nullopt);
        f->trayPresent = false;
        f->Create();
        f->Show();
        auto& tray = f->ikona();

        if (hiddenBy == "arming") {
            f->child<QLineEdit>("Edit1")->setText("13");
            f->child<QLineEdit>("Edit7")->setText("Čaj!");
            f->child<QPushButton>("BitBtn1")->click();
            QCOMPARE(DismissBoxes(), QString());
            QVERIFY(f->alarm.AlarmActive);
        } else if (hiddenBy == "Minimalizovat") {
            Q_EMIT tray.obnovit1Triggered();
        } else {
            f->form1().setWindowState(Qt::WindowMinimized);
        }
        QTRY_COMPARE(vecernice::testing::TrayItem("Obnovit1")->text(), QString("Obnovit"));
        // The handlers have run: nothing undoes the minimising.
        QCoreApplication::processEvents();
        QVERIFY(f->form1().isVisible());
        QVERIFY(f->form1().isMinimized());
        QCOMPARE(vecernice::testing::TrayItem("Obnovit1")->text(), QString("Obnovit"));

        f->areas.SetXEmbedTray(true);
        QVERIFY(!f->form1().isVisible());

        Q_EMIT tray.obnovit1Triggered();
        QVERIFY(f->form1().isVisible());
        QVERIFY(!f->form1().isMinimized());
        QCOMPARE(vecernice::testing::TrayItem("Obnovit1")->text(), QString("Minimalizovat"));
    }

    // A tray that goes away while the window is in it gives the window back,
    // minimised with its task-bar entry; one that comes again takes it.
    void aTrayThatGoesAwayGivesTheWindowBack() {
        f->Create();
        f->Show();
        auto& tray = f->ikona();
        Q_EMIT tray.obnovit1Triggered();
        QVERIFY(!f->form1().isVisible());

        f->areas.SetXEmbedTray(false);
        QVERIFY(f->form1().isVisible());
        QVERIFY(f->form1().isMinimized());
        QCoreApplication::processEvents();
        QCOMPARE(vecernice::testing::TrayItem("Obnovit1")->text(), QString("Obnovit"));

        f->areas.SetXEmbedTray(true);
        QVERIFY(!f->form1().isVisible());
        Q_EMIT tray.obnovit1Triggered();
        QVERIFY(f->form1().isVisible() && !f->form1().isMinimized());

        // Shown when the tray goes: nothing changes.
        f->areas.SetXEmbedTray(false);
        QVERIFY(f->form1().isVisible() && !f->form1().isMinimized());
        QCOMPARE(vecernice::testing::TrayItem("Obnovit1")->text(), QString("Minimalizovat"));
    }

    // Armed from the command line, the program goes to the tray as soon as it
    // knows whether there is one: with none, the window comes at once,
    // minimised with its task-bar entry; with one, it stays hidden.
    void aStartInTheTrayDecidesOnceTheTrayIsKnown_data() {
        QTest::addColumn<bool>("trayPresent");
        QTest::newRow("no tray") << false;
        QTest::newRow("tray") << true;
    }
    void aStartInTheTrayDecidesOnceTheTrayIsKnown() {
        QFETCH(bool, trayPresent);
        f->trayPresent = trayPresent;
        f->Create();
        QVERIFY(f->ikona().IsKnown());
        vecernice::ArmingFields fields;
        fields.ComboBox1 = vecernice::amAfterDelay;
        fields.Edit1 = "0";
        fields.Edit2 = "10";
        fields.Edit3 = "0";
        fields.Edit7 = "Čaj";
        QVERIFY(!f->shell().Commands().ArmFromCommandLine(fields));
        QVERIFY(f->alarm.AlarmActive);
        // Nothing more to learn of the desktop: decided now, not later.
        QCOMPARE(f->form1().isVisible(), !trayPresent);
        QCOMPARE(f->form1().isMinimized(), !trayPresent);
        QCOMPARE(vecernice::testing::TrayItem("Obnovit1")->text(), QString("Obnovit"));
    }

    // The minimise button takes the window to the tray; a window manager that
    // then reports the withdrawn window as no longer minimised (xfwm4) has
    // not restored it, and the next minimising works as the first.
    void aHiddenWindowIsNotRestoredByItsState() {
        f->Create();
        f->Show();
        auto& tray = f->ikona();
        for (int round = 0; round < 2; ++round) {
            f->form1().setWindowState(Qt::WindowMinimized);
            QTRY_VERIFY(!f->form1().isVisible());
            QCOMPARE(vecernice::testing::TrayItem("Obnovit1")->text(), QString("Obnovit"));

            f->form1().setWindowState(Qt::WindowNoState);
            QCoreApplication::processEvents();
            QCOMPARE(vecernice::testing::TrayItem("Obnovit1")->text(), QString("Obnovit"));
            QVERIFY(!f->form1().isVisible());

            Q_EMIT tray.obnovit1Triggered();
            QVERIFY(f->form1().isVisible() && !f->form1().isMinimized());
            QCOMPARE(vecernice::testing::TrayItem("Obnovit1")->text(), QString("Minimalizovat"));
        }
    }

    // A window manager that maps the window minimised for a moment (xfwm4, as
    // the window comes back from the tray) has not minimised it.
    void aPassingMinimisedStateIsNoMinimising() {
        f->Create();
        f->Show();
        f->form1().setWindowState(Qt::WindowMinimized);
        f->form1().setWindowState(Qt::WindowNoState);
        QCoreApplication::processEvents();
        QVERIFY(f->form1().isVisible() && !f->form1().isMinimized());
        QCOMPARE(vecernice::testing::TrayItem("Obnovit1")->text(), QString("Minimalizovat"));
    }

    void editorWiring() {
        f->Create();
        f->Show();
        QApplication::setActiveWindow(&f->form1());
        QVERIFY(QTest::qWaitForWindowActive(&f->form1()));
        auto* edit1 = f->child<QLineEdit>("Edit1");
        auto* edit2 = f->child<QLineEdit>("Edit2");
        QCOMPARE(QApplication::focusWidget(), edit1);

        QTest::keyClick(edit1, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), edit2);

        edit2->setText("4");
        auto* up = f->child<QWidget>("UpDown2")->findChild<QToolButton*>("next");
        QTest::mouseClick(up, Qt::LeftButton);
        QCOMPARE(edit2->text(), QString("05"));

        edit1->selectAll();
        QTest::keyClicks(edit1, "24");
        QCOMPARE(edit1->text(), QString("0"));

        // Leaving the minutes pads them.
        edit2->setText("7");
        edit2->setFocus();
        QTest::keyClick(edit2, Qt::Key_Tab);
        QCOMPARE(edit2->text(), QString("07"));
        // A pasted negative number is padded into no number, which the
        // spinner's lower end replaces and wraps.
        edit2->setText("-5");
        edit2->setFocus();
        QTest::keyClick(edit2, Qt::Key_Tab);
        QCOMPARE(edit2->text(), QString("59"));
    }

    // The lead spinner's range follows the chosen unit's row of the lead-unit table.
    void leadSpinnerFollowsTheUnit() {
        f->Create();
        f->Show();
        auto* units = f->child<QComboBox>("ComboBox3");
        auto* spinner = f->child<vecernice::UpDown>("UpDown7");
        auto* lead = f->child<QLineEdit>("Edit8");
        QCOMPARE(units->currentIndex(), int(vecernice::DesignLeadUnit));
        QCOMPARE(spinner->max(), vecernice::LeadUnitTable[vecernice::DesignLeadUnit].SpinnerMax);
        for (const vecernice::LeadUnitRow& row : vecernice::LeadUnitTable) {
            lead->setText("45");
            units->setCurrentIndex(row.Value);
            Q_EMIT units->activated(row.Value);
            QCOMPARE(spinner->max(), row.SpinnerMax);
            QCOMPARE(lead->text(), row.Value == vecernice::luHours ? QString("23") : QString("45"));
        }
    }
};

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
