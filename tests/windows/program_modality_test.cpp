// SPDX-License-Identifier: GPL-3.0-or-later
// The program's own modality on real widgets: what a modal window holds back
// and what it leaves alone.
#include "windows/program_modality.h"

#include "support/modal_window.h"

#include "platform/qt_private.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QtTest/qtestspontaneevent.h>

#include <memory>

// Qt's own window of the XEmbed tray icon is found by its class name; a widget
// of that name stands in for it.
class QSystemTrayIconSys final : public QWidget {
    Q_OBJECT
};

namespace {

// A top-level window with a button and a line edit, as the main window has.
struct Window {
    QWidget widget;
    QPushButton* button = new QPushButton(QStringLiteral("Aktivovat"), &widget);
    QLineEdit* edit = new QLineEdit(&widget);
    QSignalSpy clicks{button, &QPushButton::clicked};

    Window() {
        edit->move(0, 40);
        widget.resize(200, 100);
        widget.show();
    }
};

// The window system's close request, as the close box sends it; true when
// the window lets itself be closed.
bool PressCloseBox(QWidget& widget) {
    QCloseEvent close;
    QSpontaneKeyEvent::setSpontaneous(&close);
    // notify() keeps the event spontaneous; sendEvent() would not.
    qApp->notify(&widget, &close);
    return close.isAccepted();
}

} // namespace

class ProgramModalityTest final : public QObject {
    Q_OBJECT

    // The program's modality, as the controller holds it.
    vecernice::ProgramModality modality;

private Q_SLOTS:
    void aModalWindowHoldsBackTheOthersUntilItIsHidden() {
        Window main;
        QVERIFY(QTest::qWaitForWindowExposed(&main.widget));
        auto dialog = std::make_unique<QDialog>();
        modality.Open(dialog.get());
        QVERIFY(dialog->isVisible());
        QCOMPARE(vecernice::testing::ModalWindow(), dialog.get());
        QCOMPARE(QApplication::activeModalWidget(), nullptr);

        QTest::mouseClick(main.button, Qt::LeftButton);
        main.edit->setFocus();
        QTest::keyClicks(main.edit, QStringLiteral("23"));
        QCOMPARE(main.clicks.count(), 0);
        QCOMPARE(main.edit->text(), QString());
        QVERIFY(!PressCloseBox(main.widget));
        // The program itself may still close it (a power action).
        QCloseEvent ownClose;
        QCoreApplication::sendEvent(&main.widget, &ownClose);
        QVERIFY(ownClose.isAccepted());

        dialog->hide();
        QCOMPARE(vecernice::testing::ModalWindow(), nullptr);
        QTest::mouseClick(main.button, Qt::LeftButton);
        QTest::keyClicks(main.edit, QStringLiteral("23"));
        QCOMPARE(main.clicks.count(), 1);
        QCOMPARE(main.edit->text(), QStringLiteral("23"));
        QVERIFY(PressCloseBox(main.widget));

        // A destroyed modal window holds nothing back either.
        modality.Open(dialog.get());
        dialog.reset();
        QTest::mouseClick(main.button, Qt::LeftButton);
        QCOMPARE(main.clicks.count(), 2);
    }

    void aWindowShownUnderAModalOneLeavesItInFront() {
        QDialog dialog;
        modality.Open(&dialog);
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QWidget message; // the message of an alarm that fires meanwhile
        message.show();
        QVERIFY(QTest::qWaitForWindowExposed(&message));
        QTRY_COMPARE(QApplication::activeWindow(), &dialog);
        dialog.hide();
    }

    void theModalWindowItselfAndItsOwnWindowsTakeInput() {
        QDialog dialog;
        auto* const ok = new QPushButton(QStringLiteral("OK"), &dialog);
        QSignalSpy okClicks(ok, &QPushButton::clicked);
        modality.Open(&dialog);
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QTest::mouseClick(ok, Qt::LeftButton);
        QCOMPARE(okClicks.count(), 1);

        QDialog own(&dialog); // e.g. a file dialog's own prompt
        own.show();
        QVERIFY(vecernice::testing::InputReaches(&own));
        dialog.hide();
    }

    void theTrayIconAndMenusAreNeverHeldBack() {
        QDialog dialog;
        modality.Open(&dialog);
        QSystemTrayIconSys trayIcon;
        QVERIFY(vecernice::IsTrayIconWindow(&trayIcon));
        QVERIFY(vecernice::testing::InputReaches(&trayIcon));
        QMenu menu;
        QVERIFY(vecernice::testing::InputReaches(&menu));
        QWidget other;
        QVERIFY(!vecernice::testing::InputReaches(&other));
        dialog.hide();
        QVERIFY(vecernice::testing::InputReaches(&other));
    }

    void modalWindowsStackAndTheNewestTakesTheInput() {
        Window main;
        QDialog first;
        QDialog second;
        modality.Open(&first);
        modality.Open(&second);
        QCOMPARE(vecernice::testing::ModalWindow(), &second);
        QVERIFY(!vecernice::testing::InputReaches(&first));
        QVERIFY(!vecernice::testing::InputReaches(&main.widget));

        // Opened again, the older one comes back on top.
        modality.Open(&first);
        QCOMPARE(vecernice::testing::ModalWindow(), &first);
        QVERIFY(!vecernice::testing::InputReaches(&second));

        first.hide();
        QCOMPARE(vecernice::testing::ModalWindow(), &second);
        second.hide();
        QCOMPARE(vecernice::testing::ModalWindow(), nullptr);
        QVERIFY(vecernice::testing::InputReaches(&main.widget));
    }

    void aDialogMadeModalByQtIsOpenedWithoutQtsModality() {
        QDialog dialog;
        dialog.setModal(true);
        modality.Open(&dialog);
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        dialog.hide();
    }
};

QTEST_MAIN(ProgramModalityTest)
#include "program_modality_test.moc"
