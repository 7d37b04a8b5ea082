// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/menu_beside_icon.h"

#include <QTest>

using vecernice::MenuBesideIcon;

class MenuBesideIconTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void opensBesideTheIconAwayFromThePanelsEdge_data() {
        QTest::addColumn<QRect>("screen");
        QTest::addColumn<QPoint>("click");
        QTest::addColumn<QPoint>("expected");
        const QRect screen(0, 0, 1280, 1024);
        // The menu is 180 x 250.
        QTest::newRow("top panel, the icon's middle, at the right end")
            << screen << QPoint(1266, 13) << QPoint(1100, 32);
        QTest::newRow("top panel, near the screen edge")
            << screen << QPoint(600, 2) << QPoint(600, 32);
        QTest::newRow("top panel, a tall one") << screen << QPoint(600, 20) << QPoint(600, 41);
        // swaybar at the bottom tells 1021 for a click near the panel's top.
        QTest::newRow("bottom panel, a mirrored point")
            << screen << QPoint(600, 1021) << QPoint(600, 742);
        QTest::newRow("bottom panel") << screen << QPoint(600, 1000) << QPoint(600, 727);
        QTest::newRow("left panel") << screen << QPoint(13, 500) << QPoint(32, 500);
        QTest::newRow("right panel, the menu kept on the screen")
            << screen << QPoint(1270, 900) << QPoint(1068, 774);
        QTest::newRow("second screen, top right corner")
            << QRect(1280, 0, 1024, 768) << QPoint(2290, 10) << QPoint(2124, 32);
    }
    void opensBesideTheIconAwayFromThePanelsEdge() {
        QFETCH(QRect, screen);
        QFETCH(QPoint, click);
        QFETCH(QPoint, expected);
        const QSize menu(180, 250);
        const QPoint at = MenuBesideIcon(click, menu, screen);
        QCOMPARE(at, expected);
        QVERIFY(screen.contains(QRect(at, menu)));
        QVERIFY(!QRect(at, menu).contains(click));
    }
};

QTEST_MAIN(MenuBesideIconTest)
#include "menu_beside_icon_test.moc"
