// SPDX-License-Identifier: GPL-3.0-or-later
// "Aktivovat" on the real main window when an alarm is already armed, and
// when the tray item's picture for the armed state is missing.
#include "app_fixture.h"

#include "alarm/alarm_state.h"
#include "alarm/vocabulary.h"
#include "support/modal_window.h"
#include "support/open_boxes.h"
#include "support/shown_text.h"
#include "windows/zprava.h"

#include <QAction>
#include <QPushButton>

using vecernice::testing::DismissBoxes;
using vecernice::testing::OpenBox;

class ArmingWindowTest final : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<AppFixture> f;

    /// Moves the clock to `seconds` after the start and ticks.
    void TickAt(double seconds, vecernice::TDateTime start) {
        f->clock.Set(start + seconds * Second);
        f->shell().Timer1Timer();
    }

private Q_SLOTS:
    void init() { f = std::make_unique<AppFixture>(); }

    void cleanup() { f.reset(); }

    // The second arming replaces the first one whole: nothing of the first
    // warns, fires or stays in the state.
    void rearmingReplacesTheArmedAlarm() {
        f->Create();
        f->Show();
        const vecernice::TDateTime start = f->clock.Now(); // 12:00:00
        // A restart at 12:20:00, warned 5 minutes before, with a sound.
        f->Choose("ComboBox1", 0);
        f->TypeTime(12, 20, 0);
        f->Choose("ComboBox2", vecernice::aeRestart);
        f->Tick("CheckBox2", true);
        f->Choose("ComboBox3", 1);
        f->Type("Edit8", "5");
        f->Tick("CheckBox3", true);
        f->Type("Edit9", "/home/u/prvni.mp3");
        f->child<QPushButton>("BitBtn1")->click();
        QCOMPARE(DismissBoxes(), QString());
        QVERIFY(f->alarm.AlarmActive);
        QVERIFY(!f->form1().isVisible());

        // Back from the tray: a message in 30 minutes, no warning, another sound.
        vecernice::testing::TrayItem("Obnovit1")->trigger();
        QVERIFY(f->form1().isVisible());
        f->Choose("ComboBox1", 1);
        f->TypeTime(0, 30, 0);
        f->Choose("ComboBox2", vecernice::aeMessage);
        f->Type("Edit7", "Druhá");
        f->Tick("CheckBox2", false);
        f->Tick("CheckBox3", false);
        f->Tick("CheckBox4", true);
        f->Type("Edit10", "/home/u/druha.wav");
        f->child<QPushButton>("BitBtn1")->click();

        QCOMPARE(DismissBoxes(), QString());
        const auto& alarm = f->alarm;
        QVERIFY(alarm.AlarmActive);
        QVERIFY(vecernice::testing::TrayItem("Zruitalarm1")->isVisible());
        QVERIFY(!f->form1().isVisible());
        QVERIFY(!alarm.AtTimeMode);
        QCOMPARE(alarm.EventKind, vecernice::aeMessage);
        QCOMPARE(alarm.AlarmTime, start + 1800 * Second);
        QCOMPARE(alarm.LeadTime, 0.0);
        QVERIFY(!alarm.WarningPending);
        QCOMPARE(alarm.MessageText, std::string("Druhá"));
        QCOMPARE(alarm.AlarmSound, std::string());
        QCOMPARE(alarm.WarningSound, std::string("/home/u/druha.wav"));

        // The first alarm's warning and alarm moments pass unnoticed.
        for (const double seconds : {16 * 60.0, 21 * 60.0}) {
            TickAt(seconds, start);
            QVERIFY(alarm.AlarmActive);
            QCOMPARE(vecernice::testing::ModalWindow(), nullptr);
            QVERIFY(f->power.requests.isEmpty());
        }
        TickAt(30 * 60, start);
        QVERIFY(!alarm.AlarmActive);
        QVERIFY(f->form3().isVisible());
        QCOMPARE(vecernice::testing::FieldText(f->form3(), "Memo1"), QString("Druhá"));
        QCOMPARE(DismissBoxes(), QString());
        QVERIFY(!f->power.AnswerNext());
        QVERIFY(f->power.requests.isEmpty());
    }

    // The alarm is armed all the same; only the window stays where it is.
    void armingWithoutTheRestorePicture() {
        f->UseProgramFolderWithout({"bmp/obnovit.bmp"});
        f->Create();
        f->Show();
        const vecernice::TDateTime start = f->clock.Now();
        f->TypeTime(12, 30, 0);
        f->Type("Edit7", "Čaj");
        f->Tick("CheckBox2", false);

        f->child<QPushButton>("BitBtn1")->click();

        QVERIFY(OpenBox());
        QCOMPARE(OpenBox()->icon(), QMessageBox::Critical);
        QVERIFY2(OpenBox()->text().contains("bmp/obnovit.bmp"), qPrintable(OpenBox()->text()));
        (void)DismissBoxes();
        const auto& alarm = f->alarm;
        QVERIFY(alarm.AlarmActive);
        QCOMPARE(alarm.AlarmTime, start + 1800 * Second);
        QCOMPARE(alarm.MessageText, std::string("Čaj"));
        QVERIFY(vecernice::testing::TrayItem("Zruitalarm1")->isVisible());
        QCOMPARE(vecernice::testing::TrayItem("Obnovit1")->text(), QString("Obnovit"));
        QVERIFY(f->form1().isVisible());
        QVERIFY(!f->form1().isMinimized());

        TickAt(30 * 60, start);
        QVERIFY(!alarm.AlarmActive);
        QCOMPARE(vecernice::testing::FieldText(f->form3(), "Memo1"), QString("Čaj"));
        QVERIFY(f->form3().isVisible());
    }
};

QTEST_MAIN(ArmingWindowTest)
#include "arming_window_test.moc"
