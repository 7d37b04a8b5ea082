// SPDX-License-Identifier: GPL-3.0-or-later
// When the alarm tick runs: every half second while a window is shown, in the
// tray only when the tray hint changes, and never while nothing shown can
// change. Real timers, a fake clock: the tests wait for timer states.
#include "app_fixture.h"

#include "alarm/countdown.h"
#include "alarm/vocabulary.h"
#include "calendar/clock_line.h"
#include "support/open_boxes.h"
#include "support/shown_text.h"
#include "support/tray_menu.h"
#include "windows/infooalarmu.h"
#include "windows/oaplikaci.h"

#include <QAction>
#include <QLabel>
#include <QSystemTrayIcon>
#include <QTimer>

class TickPlanTest final : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<AppFixture> f;

    QTimer* Timer1() { return f->shell().findChild<QTimer*>("Timer1"); }
    QTimer* ExactTick() { return f->shell().findChild<QTimer*>("exactTick"); }
    bool Resting() { return !Timer1()->isActive() && !ExactTick()->isActive(); }
    QString Hint() { return vecernice::testing::ShownHint(f->ikona()); }

    void ShowAndHideInTray() {
        f->Create();
        f->Show();
        QTRY_VERIFY(Timer1()->isActive());
        Q_EMIT f->ikona().obnovit1Triggered();
        QVERIFY(!f->form1().isVisible());
    }

private Q_SLOTS:
    void init() { f = std::make_unique<AppFixture>(); }
    void cleanup() { f.reset(); }

    void nothingTicksBeforeAWindowShows() {
        f->Create();
        QVERIFY(Resting());
        f->Show();
        QTRY_VERIFY(Timer1()->isActive());
    }

    void hiddenAndIdleNothingTicksAndTheWindowComesBackCurrent() {
        ShowAndHideInTray();
        QTRY_VERIFY(Resting());
        auto* const banner = f->child<QLabel>("Label15");
        const QString bannerBefore = banner->text();

        f->clock.AdvanceSeconds(36 * 3600 + 17 * 60 + 5);
        Q_EMIT f->ikona().obnovit1Triggered();
        const auto line = vecernice::ClockLineFor(f->clock.Now());
        QCOMPARE(f->child<QLabel>("Label1")->text(), QString::fromStdString(line.time));
        QCOMPARE(f->child<QLabel>("Label2")->text(), QString::fromStdString(line.date));
        QVERIFY(banner->text() != bannerBefore);
        // Just what a tick writes.
        const QString bannerShown = banner->text();
        f->shell().Timer1Timer();
        QCOMPARE(banner->text(), bannerShown);
        QTRY_VERIFY(Timer1()->isActive());
    }

    void armedInTheTrayTicksWhenTheCountdownChanges() {
        ShowAndHideInTray();
        QTRY_VERIFY(Resting());
        f->ArmDirectly(vecernice::aeMessage, 10.3, 0);
        f->shell().Timer1Timer();
        QCOMPARE(Hint(), QString("0:00:10"));
        QVERIFY(ExactTick()->isActive());

        // The hint changes with no regular tick, once for each second.
        f->clock.AdvanceSeconds(0.301);
        QTRY_COMPARE(Hint(), QString("0:00:09"));
        f->clock.AdvanceSeconds(1);
        QTRY_COMPARE(Hint(), QString("0:00:08"));
        QVERIFY(!Timer1()->isActive());
    }

    // Boxes and windows opened from the tray tick as the main window does;
    // once they are gone, the tray hint is brought up to date at once.
    void cancelInTheTrayEndsWithTheIdleHint() {
        ShowAndHideInTray();
        f->ArmDirectly(vecernice::aeMessage, 3600, 0);
        f->shell().Timer1Timer();
        QCOMPARE(Hint(), QString("1:00:00"));

        Q_EMIT f->ikona().zruitalarm1Triggered();
        QTRY_VERIFY(Timer1()->isActive());
        QCOMPARE(vecernice::testing::Answer(QMessageBox::Yes),
                 QString("Zrušení alarmu: Opravdu chcete zrušit alarm?"));
        QCOMPARE(vecernice::testing::DismissBoxes(), QString("Zrušení alarmu: Alarm byl zrušen."));
        QTRY_VERIFY(Resting());
        QCOMPARE(Hint(), QString("Vecernice 1.1 CZ"));
    }

    void windowsOpenedFromTheTrayTick_data() {
        QTest::addColumn<QString>("opened");
        QTest::newRow("About") << "about";
        QTest::newRow("alarm information") << "info";
    }

    void windowsOpenedFromTheTrayTick() {
        QFETCH(QString, opened);
        ShowAndHideInTray();
        QTRY_VERIFY(Resting());
        QWidget* window = nullptr;
        if (opened == "about") {
            vecernice::testing::TrayItem("Oaplikaci1")->trigger();
            window = &f->form4();
        } else {
            f->shell().ikonaClick();
            window = &f->form5();
            // Made by the click, written before it shows.
            QCOMPARE(vecernice::testing::FieldText(f->form5(), "Edit1"),
                     QString("Alarm není nastaven."));
        }
        QVERIFY(window->isVisible());
        QTRY_VERIFY(Timer1()->isActive());
        window->close();
        QTRY_VERIFY(Resting());
    }
};

QTEST_MAIN(TickPlanTest)
#include "tick_plan_test.moc"
