// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/upozorneni.h"

#include "support/modal_window.h"
#include "windows/program_modality.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

using vecernice::TForm2;
using vecernice::testing::ModalWindow;

namespace {

template <typename T>
T* Child(const QWidget& window, const char* name) {
    return window.findChild<T*>(QLatin1String(name));
}

// The results the dialog finished with, in order.
QList<int> Results(const QSignalSpy& finished) {
    QList<int> results;
    for (const QList<QVariant>& arguments : finished)
        results << arguments.at(0).toInt();
    return results;
}

} // namespace

class WarningDialogTest final : public QObject {
    Q_OBJECT

    // The program's modality, as the controller holds it.
    vecernice::ProgramModality modality;

private Q_SLOTS:
    void designedState() {
        TForm2 dialog;
        QCOMPARE(dialog.objectName(), QStringLiteral("TForm2"));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Upozornění"));
        QCOMPARE(dialog.size(), QSize(298, 121));
        const auto flags = dialog.windowFlags();
        QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowContextHelpButtonHint));

        const auto* label1 = Child<QLabel>(dialog, "Label1");
        QCOMPARE(label1->text(), QStringLiteral("Upozornění: za                   bude "
                                                "odhlášen aktuální uživatel"));
        QCOMPARE(label1->pos(), QPoint(8, 16));
        QCOMPARE(label1->font().pixelSize(), 11);
        const auto* label2 = Child<QLabel>(dialog, "Label2");
        QCOMPARE(label2->text(), QStringLiteral("0:00:00"));
        QCOMPARE(label2->pos(), QPoint(96, 16));
        const auto* label5 = Child<QLabel>(dialog, "Label5");
        QCOMPARE(label5->text(), QStringLiteral("Pokud chcete vypnout alarm, klikněte na tlačítko "
                                                "Zrušit. Jinak klepněte na tlačítko OK."));
        QCOMPARE(label5->geometry(), QRect(8, 40, 281, 57));
        QVERIFY(label5->wordWrap());
        QVERIFY(label5->alignment().testFlag(Qt::AlignHCenter));

        const auto* ok = Child<QPushButton>(dialog, "BitBtn1");
        const auto* cancel = Child<QPushButton>(dialog, "BitBtn2");
        QCOMPARE(ok->text(), QStringLiteral("OK"));
        QCOMPARE(ok->geometry(), QRect(72, 88, 75, 25));
        QVERIFY(ok->isDefault());
        QCOMPARE(cancel->text(), QStringLiteral("Zrušit"));
        QCOMPARE(cancel->geometry(), QRect(160, 88, 75, 25));
        QCOMPARE(ok->nextInFocusChain(), cancel);
        QCOMPARE(ok->accessibleName(), QStringLiteral("OK"));
        QCOMPARE(cancel->accessibleName(), QStringLiteral("Zrušit"));
    }

    void countdownShowsWhatItIsGiven() {
        TForm2 dialog;
        auto* label2 = Child<QLabel>(dialog, "Label2");
        dialog.SetCountdown(QStringLiteral("0:10:00"));
        dialog.show();
        QCOMPARE(label2->text(), QStringLiteral("0:10:00"));
        const QString longer = QStringLiteral("1 den, 0:09:59");
        dialog.SetCountdown(longer);
        QCOMPARE(label2->text(), longer);
        QCOMPARE(label2->width(), label2->sizeHint().width());

        // Given while hidden, it is there when the dialog shows again.
        dialog.hide();
        dialog.SetCountdown(QStringLiteral("0:09:58"));
        dialog.show();
        QCOMPARE(label2->text(), QStringLiteral("0:09:58"));
    }

    void warningLineAndLayout() {
        TForm2 dialog;
        const QString line = QStringLiteral("Upozornění: za                   vyprší čas alarmu");
        dialog.SetWarningLine(line);
        auto* label1 = Child<QLabel>(dialog, "Label1");
        QCOMPARE(label1->text(), line);
        const int width = label1->width();
        QCOMPARE(width, label1->sizeHint().width());
        // The countdown starts one blank into the run of blanks.
        const int blankStart =
            label1->fontMetrics().horizontalAdvance(QStringLiteral("Upozornění: za "));
        QCOMPARE(Child<QLabel>(dialog, "Label2")->x(), 8 + blankStart);

        // The layout follows the line's width: the buttons centred under it.
        const int dialogWidth = width + 27;
        QCOMPARE(Child<QLabel>(dialog, "Label5")->width(), width);
        QCOMPARE(dialog.width(), dialogWidth);
        QCOMPARE(dialog.height(), 121);
        QCOMPARE(Child<QPushButton>(dialog, "BitBtn1")->x(), (dialogWidth - 163) / 2);
        QCOMPARE(Child<QPushButton>(dialog, "BitBtn2")->x(), (dialogWidth - 163) / 2 + 88);
    }

    // A screen reader reads the line with the time left where it stands, for
    // the line and the countdown given in either order.
    void lineIsReadWithTheTimeLeft() {
        TForm2 dialog;
        auto* label1 = Child<QLabel>(dialog, "Label1");
        dialog.SetWarningLine(QStringLiteral("Upozornění: za                   vyprší čas alarmu"));
        dialog.SetCountdown(QStringLiteral("1 den, 0:09:59"));
        QCOMPARE(label1->accessibleName(),
                 QStringLiteral("Upozornění: za 1 den, 0:09:59 vyprší čas alarmu"));
        dialog.SetWarningLine(
            QStringLiteral("Upozornění: za                   bude restartován počítač"));
        QCOMPARE(label1->accessibleName(),
                 QStringLiteral("Upozornění: za 1 den, 0:09:59 bude restartován počítač"));
    }

    // An unknown kind has no line: the dialog keeps the one it has and lays
    // itself out from it again.
    void noLineKeepsTheLineItHas() {
        TForm2 dialog;
        const QString line = QStringLiteral("Upozornění: za                   bude vypnut počítač");
        dialog.SetWarningLine(line);
        const int width = dialog.width();
        dialog.setFixedWidth(100);
        dialog.SetWarningLine(std::nullopt);
        QCOMPARE(Child<QLabel>(dialog, "Label1")->text(), line);
        QCOMPARE(dialog.width(), width);
    }

    void showingRunsTheShowAction() {
        TForm2 dialog;
        int shows = 0;
        connect(&dialog, &TForm2::showing, &dialog, [&shows] { ++shows; });
        dialog.show();
        QCOMPARE(shows, 1);
        dialog.hide();
        dialog.show();
        QCOMPARE(shows, 2);
    }

    // The program opens the dialog and goes on; the answer comes as the
    // dialog's finished signal, and the other windows take input again.
    void enterPressesOk() {
        TForm2 dialog;
        QSignalSpy finished(&dialog, &QDialog::finished);
        modality.Open(&dialog);
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QCOMPARE(ModalWindow(), &dialog);
        QTest::keyClick(&dialog, Qt::Key_Return);
        QCOMPARE(Results(finished), QList<int>{QDialog::Accepted});
        QVERIFY(dialog.isHidden());
        QCOMPARE(ModalWindow(), nullptr);
    }

    void escapeDoesNothing() {
        TForm2 dialog;
        QSignalSpy finished(&dialog, &QDialog::finished);
        modality.Open(&dialog);
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QVERIFY(dialog.isVisible());
        QCOMPARE(finished.count(), 0);
        dialog.reject(); // programmatic closing still works
        QVERIFY(dialog.isHidden());
        QCOMPARE(ModalWindow(), nullptr);
    }

    void closeBoxClosesLikeOk() {
        TForm2 dialog;
        QSignalSpy finished(&dialog, &QDialog::finished);
        modality.Open(&dialog);
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // What the window manager's close box asks, through the window system.
        QVERIFY(dialog.windowHandle()->close());
        QCOMPARE(Results(finished), QList<int>{QDialog::Accepted});
        QVERIFY(dialog.isHidden());
        QCOMPARE(ModalWindow(), nullptr);
    }

    // The dialog stays under the cancel question until it is answered; only
    // a question that its own "Zrušit" asked closes it.
    void zrusitWaitsForTheAnswer_data() {
        QTest::addColumn<bool>("pressed");
        QTest::addColumn<bool>("commandHides");
        QTest::addColumn<bool>("shownAfter");
        QTest::newRow("answer no: closes with Abort") << true << false << false;
        QTest::newRow("answer yes: the command has hidden it") << true << true << false;
        QTest::newRow("question from the tray: stays") << false << false << true;
    }

    void zrusitWaitsForTheAnswer() {
        QFETCH(bool, pressed);
        QFETCH(bool, commandHides);
        QFETCH(bool, shownAfter);
        TForm2 dialog;
        QSignalSpy cancels(&dialog, &TForm2::cancelRequested);
        QSignalSpy finished(&dialog, &QDialog::finished);
        dialog.show();
        if (pressed)
            QTest::mouseClick(Child<QPushButton>(dialog, "BitBtn2"), Qt::LeftButton);
        QCOMPARE(cancels.count(), pressed ? 1 : 0);
        QVERIFY(dialog.isVisible());
        QCOMPARE(finished.count(), 0);

        if (commandHides)
            dialog.done(QDialog::Rejected);
        dialog.CancelAnswered();
        QCOMPARE(dialog.isVisible(), shownAfter);
        if (pressed && !commandHides) {
            QCOMPARE(finished.count(), 1);
            QCOMPARE(finished.at(0).at(0).toInt(), TForm2::AbortResult);
        }
    }

    // A question "Zrušit" asked outlives the showing that the alarm closed:
    // its answer leaves the next showing alone.
    void anAnswerAfterTheDialogClosedLeavesTheNextShowing() {
        TForm2 dialog;
        dialog.show();
        QTest::mouseClick(Child<QPushButton>(dialog, "BitBtn2"), Qt::LeftButton);
        dialog.done(QDialog::Rejected); // the alarm fires
        dialog.show();
        dialog.CancelAnswered();
        QVERIFY(dialog.isVisible());
    }

    // The alarm that fires while the warning is open closes it from the
    // tick: the program's other windows take input again, and the next
    // warning opens and is answered as the first was.
    void closedByTheAlarmItLetsTheOtherWindowsGo() {
        QWidget main;
        main.show();
        TForm2 dialog;
        QSignalSpy finished(&dialog, &QDialog::finished);
        modality.Open(&dialog);
        QCOMPARE(ModalWindow(), &dialog);
        QVERIFY(!vecernice::testing::InputReaches(&main));

        dialog.done(QDialog::Rejected);
        QVERIFY(dialog.isHidden());
        QCOMPARE(Results(finished), QList<int>{QDialog::Rejected});
        QCOMPARE(ModalWindow(), nullptr);
        QVERIFY(vecernice::testing::InputReaches(&main));

        modality.Open(&dialog);
        QCOMPARE(ModalWindow(), &dialog);
        QTest::mouseClick(Child<QPushButton>(dialog, "BitBtn1"), Qt::LeftButton);
        QCOMPARE(Results(finished), (QList<int>{QDialog::Rejected, QDialog::Accepted}));
        QCOMPARE(ModalWindow(), nullptr);
    }
};

QTEST_MAIN(WarningDialogTest)
#include "warning_dialog_test.moc"
