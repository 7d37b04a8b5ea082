// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/modal_window.h"
#include "support/open_boxes.h"
#include "support/shown_text.h"
#include "windows/message_box.h"
#include "windows/program_modality.h"
#include "windows/translation.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTest>

#include <optional>

namespace MessageBox = vecernice::MessageBox;
using vecernice::testing::OpenBox;

// Drives the program's message boxes through real Qt widgets: a case opens a box, finds it again
// with OpenBox(), inspects it, then dismisses it by a click, a key or close(). One ProgramModality
// is shared by all cases, so a box left open by one case would affect the next. Results come back
// through callbacks that write to locals of the running case. Qt calls a slot whose name ends in
// _data first, then runs the slot of the same name once for each row.
class MessageBoxTest final : public QObject {
    Q_OBJECT

    vecernice::ProgramModality modality;

private Q_SLOTS:
    // The Czech button captions come from Qt's own translation, so it has to be installed before
    // the first box is made. A failure here stops the run before any case starts.
    void initTestCase() { QVERIFY(vecernice::InstallQtTranslation(*qApp)); }
    // A failed case must not leave its box over the next one.
    void cleanup() {
        // QVERIFY and QCOMPARE return from a case when they fail, which skips the click that would
        // have closed its box. The loop is needed because boxesStack can leave two.
        while (QMessageBox* const box = OpenBox())
            delete box;
    }

    void questionInCzechReturnsAtOnceAndAnswersLater_data() {
        // The button travels as a plain int, which QFETCH can read without a registered metatype,
        // and is cast back when it is pressed.
        QTest::addColumn<int>("press");
        QTest::addColumn<bool>("yes");
        QTest::newRow("Ano") << int(QMessageBox::Yes) << true;
        QTest::newRow("Ne") << int(QMessageBox::No) << false;
    }

    void questionInCzechReturnsAtOnceAndAnswersLater() {
        QFETCH(int, press);
        // Three states are told apart: empty while the question is open, then true or false. A
        // plain bool could not show that Question returned before an answer came.
        std::optional<bool> answer;
        MessageBox::Question(modality, nullptr, QStringLiteral("Opravdu chcete zrušit alarm?"),
                             QStringLiteral("Zrušení alarmu"), [&](bool yes) { answer = yes; });
        QMessageBox* const box = OpenBox();
        QVERIFY(box);
        QVERIFY(!answer);
        QCOMPARE(box->icon(), QMessageBox::Question);
        QCOMPARE(box->windowTitle(), QStringLiteral("Zrušení alarmu"));
        QStringList captions;
        // Captions can carry an ampersand marking the shortcut key, so "&Ano" is reduced to "Ano".
        // Button order depends on the platform's style; sorting makes the comparison independent
        // of it.
        for (auto* button : box->buttons())
            captions << button->text().remove(QLatin1Char('&'));
        captions.sort();
        QCOMPARE(captions, (QStringList{QStringLiteral("Ano"), QStringLiteral("Ne")}));
        // Not Qt's modality, which would also hold back the tray icon.
        QCOMPARE(QApplication::activeModalWidget(), nullptr);

        // The click is handled within this call, so the answer must be there on the next line,
        // with no event loop run between.
        box->button(QMessageBox::StandardButton(press))->click();
        QFETCH(bool, yes);
        QCOMPARE(answer, std::optional<bool>(yes));
        QCOMPARE(OpenBox(), nullptr);
    }

    void closingAQuestionWithoutAChoiceIsNo() {
        std::optional<bool> answer;
        MessageBox::Question(modality, nullptr, QStringLiteral("Opravdu?"), QStringLiteral("V"),
                             [&](bool yes) { answer = yes; });
        QVERIFY(OpenBox());
        // No button is pressed here, so the callback must also run on the path of a closed window,
        // and with false rather than not at all.
        OpenBox()->close();
        QCOMPARE(answer, std::optional<bool>(false));
    }

    void messagesHaveOkAndReportTheirDismissal_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("icon");
        QTest::addColumn<QString>("caption");
        QTest::newRow("warning") << 0 << int(QMessageBox::Warning) << "Chyba";
        QTest::newRow("information") << 1 << int(QMessageBox::Information) << "Info";
        // Error takes no caption of its own, so its row expects the application's display name.
        QTest::newRow("error") << 2 << int(QMessageBox::Critical)
                               << QApplication::applicationDisplayName();
    }

    void messagesHaveOkAndReportTheirDismissal() {
        QFETCH(int, kind);
        QFETCH(QString, caption);
        const QString text = QStringLiteral("Špatně zadaný čas!");
        int dismissed = 0;
        // A count rather than a flag, so that a callback run twice for one box fails the case.
        const auto done = [&] { ++dismissed; };
        if (kind == 0)
            MessageBox::Warning(modality, nullptr, text, caption, done);
        else if (kind == 1)
            MessageBox::Information(modality, nullptr, text, caption, done);
        else
            MessageBox::Error(modality, nullptr, text, done);
        QMessageBox* const box = OpenBox();
        QVERIFY(box);
        // QTEST compares with the row's "icon" column directly, so that column needs no QFETCH.
        QTEST(int(box->icon()), "icon");
        QCOMPARE(box->windowTitle(), caption);
        QCOMPARE(box->text(), text);
        QCOMPARE(box->buttons().size(), 1);
        QCOMPARE(box->button(QMessageBox::Ok)->text().remove(QLatin1Char('&')),
                 QStringLiteral("OK"));
        QCOMPARE(dismissed, 0);
        // Return is sent to the box itself, not to its button, so this also checks that OK answers
        // the keyboard.
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(dismissed, 1);
        QCOMPARE(OpenBox(), nullptr);
    }

    // The window manager centres the caption between the window icon and
    // three buttons; a box as narrow as its short text cut it.
    void aShortTextUnderALongCaptionKeepsTheCaptionVisible() {
        const QString caption = QStringLiteral("Zrušení alarmu");
        MessageBox::Information(modality, nullptr, QStringLiteral("Alarm byl zrušen."), caption);
        QMessageBox* const box = OpenBox();
        QVERIFY(box);
        QFont bold = box->font();
        bold.setBold(true);
        // The caption is measured in bold, with 150 pixels added for the icon and buttons: one 110
        // pixels wide needs a box of at least 260.
        QVERIFY(box->width() >= QFontMetrics(bold).horizontalAdvance(caption) + 150);
        box->button(QMessageBox::Ok)->click();
    }

    // The whole text shows, however long it is beside its caption.
    void theWholeTextFitsItsBox_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("caption");
        QTest::newRow("path") << "Soubor /nonexistent/varovani.wav neexistuje!"
                              << "Soubor neexistuje";
        QTest::newRow("short") << "Alarm byl zrušen."
                               << "Zrušení alarmu";
        QTest::newRow("long path")
            << "Nelze přehrát soubor /home/uživatel/Hudba/budíky/velmi dlouhý název souboru "
               "se zvukem budíku na ráno.mp3!"
            << "Nelze přehrát soubor";
    }

    void theWholeTextFitsItsBox() {
        QFETCH(QString, text);
        QFETCH(QString, caption);
        MessageBox::Warning(modality, nullptr, text, caption);
        QMessageBox* const box = OpenBox();
        QVERIFY(box);
        // Sizes are read only once the window is exposed, when its layout has been applied.
        QVERIFY(QTest::qWaitForWindowExposed(box));
        // This is the object name Qt itself gives the label that holds a message box's text.
        auto* const label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        QVERIFY(label);
        // One line as wide as the text, or wrapped lines as high as the text.
        if (label->wordWrap())
            QVERIFY(label->height() >= label->heightForWidth(label->width()));
        else
            QVERIFY(label->width() >= label->fontMetrics().horizontalAdvance(text));
        // The label's geometry is in the box's coordinates, so both bottoms compare directly; in a
        // box 120 pixels high the last row is 119. Text running past that edge would be cut even
        // if the label were large enough.
        QVERIFY(label->geometry().bottom() <= box->rect().bottom());
        box->button(QMessageBox::Ok)->click();
    }

    // A path or a message in a box is the user's data, never markup.
    void markupLookingTextsShowAsTyped_data() {
        QTest::addColumn<QString>("text");
        for (const QString& text : vecernice::testing::MarkupLookingTexts)
            QTest::newRow(qPrintable(text)) << QStringLiteral("Soubor %1 neexistuje!").arg(text);
    }

    void markupLookingTextsShowAsTyped() {
        QFETCH(QString, text);
        MessageBox::Warning(modality, nullptr, text, QStringLiteral("Soubor neexistuje"));
        QMessageBox* const box = OpenBox();
        QVERIFY(box);
        auto* const label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        QVERIFY(label);
        // Had the label taken the text as rich text, its tags would be missing from what is shown
        // and the strings would differ.
        QCOMPARE(vecernice::testing::ShownText(label), text);
        box->button(QMessageBox::Ok)->click();
    }

    // A box opened while another is open takes the input until it is closed;
    // the one under it then takes it again.
    void boxesStack() {
        MessageBox::Warning(modality, nullptr, QStringLiteral("první"), QStringLiteral("A"));
        QMessageBox* const first = OpenBox();
        MessageBox::Information(modality, nullptr, QStringLiteral("druhý"), QStringLiteral("B"));
        QMessageBox* const second = OpenBox();
        // The second call to OpenBox() must give the newer box; the same pointer twice would make
        // the checks below meaningless.
        QVERIFY(first && second && first != second);
        QVERIFY(!vecernice::testing::InputReaches(first));
        second->button(QMessageBox::Ok)->click();
        QCOMPARE(OpenBox(), first);
        QVERIFY(vecernice::testing::InputReaches(first));
        first->button(QMessageBox::Ok)->click();
        QCOMPARE(OpenBox(), nullptr);
    }
};

// The application object is made before the test object, so the modality member can rely on it for
// its whole life.
QTEST_MAIN(MessageBoxTest)
#include "message_box_test.moc"
