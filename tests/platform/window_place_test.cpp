// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/window_place.h"

#include <QTest>
#include <QWidget>

using vecernice::WindowPlace;

class WindowPlaceTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // What the window manager does to the window while the program has it
    // hidden, and where the window shows again.
    void theWindowComesBackWhereItWasHidden_data() {
        QTest::addColumn<QPoint>("movedWhileHidden");
        QTest::newRow("left where its frame began") << QPoint(200, 206);
        QTest::newRow("left alone") << QPoint(200, 243);
    }
    void theWindowComesBackWhereItWasHidden() {
        QFETCH(QPoint, movedWhileHidden);
        QWidget window;
        new WindowPlace(&window);
        window.setGeometry(100, 100, 515, 345);
        window.show();
        // The user moves it; that place is the one to come back to.
        const auto place = [&window](QPoint at) { window.setGeometry(QRect(at, window.size())); };
        place(QPoint(200, 243));
        for (int round = 0; round < 3; ++round) {
            window.hide();
            place(movedWhileHidden);
            window.show();
            QCOMPARE(window.geometry(), QRect(200, 243, 515, 345));
        }
    }

    // A window first shown, or shown without having been hidden, goes where
    // it is put.
    void aWindowNotHiddenGoesWhereItIsPut() {
        QWidget window;
        new WindowPlace(&window);
        window.setGeometry(300, 200, 100, 80);
        window.show();
        QCOMPARE(window.geometry().topLeft(), QPoint(300, 200));
        window.showMinimized();
        window.setGeometry(310, 210, 100, 80);
        window.showNormal();
        QCOMPARE(window.geometry().topLeft(), QPoint(310, 210));
    }
};

QTEST_MAIN(WindowPlaceTest)
#include "window_place_test.moc"
