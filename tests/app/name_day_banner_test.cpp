// SPDX-License-Identifier: GPL-3.0-or-later
// The name-day banner on the real main window: its first-show and tick
// wordings, and the missing-file message that stays for the whole run.
#include "app_fixture.h"

#include "support/fake_clock.h"
#include "support/open_boxes.h"

#include <QAction>
#include <QLabel>

using vecernice::testing::FakeClock;

class NameDayBannerTest final : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<AppFixture> f;

    QString Banner() { return f->child<QLabel>("Label15")->text(); }

private Q_SLOTS:
    void init() { f = std::make_unique<AppFixture>(); }

    void cleanup() { f.reset(); }

    void holidayWordings_data() {
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("day");
        QTest::addColumn<QString>("firstShow");
        QTest::addColumn<QString>("tick");

        QTest::newRow("5 July") << 7 << 5 << "Den slovanských věrozvěstů Cyrila a Metoděje"
                                << "Dnes je Den slovanských věrozvěstů Cyrila a Metoděje";
        QTest::newRow("6 May") << 5 << 6 << "Den osvobození"
                               << "Dnes je Den osvobození";
    }

    // The first show writes its wording; the running Timer1 replaces it.
    void holidayWordings() {
        QFETCH(int, month);
        QFETCH(int, day);
        QFETCH(QString, firstShow);
        QFETCH(QString, tick);
        f->clock.Set(FakeClock::At(2030, month, day, 9, 0, 0));
        f->Create();

        // The show event runs at once, before any tick can.
        f->form1().show();
        QCOMPARE(Banner(), firstShow);

        QTRY_COMPARE(Banner(), tick);
        QCOMPARE(vecernice::testing::DismissBoxes(), QString());
    }

    void missingNamesDatStays_data() {
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("day");
        QTest::newRow("an ordinary day") << 6 << 10;
        QTest::newRow("on a holiday") << 1 << 1;
        QTest::newRow("the eve of a holiday") << 7 << 4;
    }

    // Through ticks, midnight and the window's return from the tray.
    void missingNamesDatStays() {
        QFETCH(int, month);
        QFETCH(int, day);
        const QString missing = "Soubor names.dat nebyl nalezen!";
        f->UseProgramFolderWithout({"names.dat"});
        f->clock.Set(FakeClock::At(2030, month, day, 23, 59, 59));
        f->Create();
        f->Show();
        QCOMPARE(Banner(), missing);

        f->shell().Timer1Timer();
        QCOMPARE(Banner(), missing);
        f->clock.AdvanceSeconds(2);
        f->shell().Timer1Timer();
        QCOMPARE(Banner(), missing);

        auto& tray = f->ikona();
        tray.Obnovit1->trigger();
        QVERIFY(!f->form1().isVisible());
        f->clock.AdvanceSeconds(86400);
        f->shell().Timer1Timer();
        tray.Obnovit1->trigger();
        QVERIFY(f->form1().isVisible());
        QCOMPARE(Banner(), missing);
        f->shell().Timer1Timer();
        QCOMPARE(Banner(), missing);
        QCOMPARE(vecernice::testing::DismissBoxes(), QString());
    }
};

QTEST_MAIN(NameDayBannerTest)
#include "name_day_banner_test.moc"
