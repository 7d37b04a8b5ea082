// SPDX-License-Identifier: GPL-3.0-or-later
// The alarm tick on the real windows: a message alarm leaves the main window
// where it is, and a restored alarm whose warning moment has passed warns at
// the first tick.
#include "app_fixture.h"

#include "alarm/alarm_state.h"
#include "alarm/vocabulary.h"
#include "platform/linux/user_places.h"
#include "storage/saved_alarm.h"
#include "support/modal_window.h"
#include "support/open_boxes.h"
#include "support/shown_text.h"
#include "support/tray_menu.h"
#include "windows/upozorneni.h"
#include "windows/zprava.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>

using vecernice::testing::DismissBoxes;

class AlarmTickWindowTest final : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<AppFixture> f;

private Q_SLOTS:
    void init() { f = std::make_unique<AppFixture>(); }

    void cleanup() { f.reset(); }

    void messageAlarmLeavesTheMainWindowAlone_data() {
        QTest::addColumn<bool>("windowShown");
        QTest::newRow("window in the tray") << false;
        QTest::newRow("window shown") << true;
    }

    void messageAlarmLeavesTheMainWindowAlone() {
        QFETCH(bool, windowShown);
        f->Create();
        f->Show();
        f->TypeTime(12, 0, 30);
        f->Type("Edit7", "Zavolat domů");
        f->Tick("CheckBox2", false);
        f->child<QPushButton>("BitBtn1")->click();
        QCOMPARE(DismissBoxes(), QString());
        QVERIFY(!f->form1().isVisible());
        auto& tray = f->ikona();
        if (windowShown)
            vecernice::testing::TrayItem("Obnovit1")->trigger();
        const QString caption = vecernice::testing::TrayItem("Obnovit1")->text();

        f->clock.AdvanceSeconds(30);
        f->shell().Timer1Timer();
        QCoreApplication::processEvents();

        QVERIFY(!f->alarm.AlarmActive);
        QVERIFY(f->form3().isVisible());
        QCOMPARE(vecernice::testing::FieldText(f->form3(), "Memo1"), QString("Zavolat domů"));
        QCOMPARE(f->form1().isVisible(), windowShown);
        QVERIFY(!f->form1().isMinimized());
        QCOMPARE(vecernice::testing::TrayItem("Obnovit1")->text(), caption);
        QCOMPARE(vecernice::testing::ShownHint(tray), QString("Vecernice 1.1 CZ"));
        QCOMPARE(DismissBoxes(), QString());
    }

    void restoredAlarmPastItsWarningMoment_data() {
        QTest::addColumn<bool>("warningPending");
        QTest::newRow("BUpozorneni 1 warns") << true;
        QTest::newRow("BUpozorneni 0 does not") << false;
    }

    // Saved with a lead of two minutes, due in one: the warning moment passed
    // while the program was not running.
    void restoredAlarmPastItsWarningMoment() {
        QFETCH(bool, warningPending);
        vecernice::AlarmState saved;
        saved.AlarmActive = true;
        saved.AtTimeMode = true;
        saved.EventKind = vecernice::aeStandby;
        saved.AlarmTime = f->clock.Now() + 60 * Second;
        saved.LeadTime = 120 * Second;
        saved.WarningPending = warningPending;
        QVERIFY(
            !vecernice::SaveAlarm(saved, f->ConfigFolder().toStdString(), vecernice::UserName()));
        f->Create();
        f->Show();
        QVERIFY(f->alarm.AlarmActive);

        f->shell().Timer1Timer();

        auto* const made = AppFixture::Made<vecernice::TForm2>();
        QCOMPARE(made && made->isVisible(), warningPending);
        QCOMPARE(vecernice::testing::ModalWindow(), warningPending ? made : nullptr);
        QVERIFY(f->alarm.AlarmActive);
        QVERIFY(!f->alarm.WarningPending);
        if (!warningPending)
            return;
        auto& warning = *made;
        QCOMPARE(warning.findChild<QLabel*>("Label1")->text().toStdString(),
                 *vecernice::WarningLine(vecernice::aeStandby));
        warning.findChild<QPushButton*>("BitBtn1")->click();
        QVERIFY(!warning.isVisible());
        QVERIFY(f->alarm.AlarmActive);
        // Warned once: the next tick leaves it at that.
        f->shell().Timer1Timer();
        QVERIFY(!warning.isVisible());
        QCOMPARE(DismissBoxes(), QString());
    }
};

QTEST_MAIN(AlarmTickWindowTest)
#include "alarm_tick_window_test.moc"
