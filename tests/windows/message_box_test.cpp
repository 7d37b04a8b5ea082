#include "windows/message_box.h"
#include "windows/translation.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

using vecernice::MessageBox;

namespace {

// Presses a button of the real box once it is on screen.
void PressInBox(QMessageBox::StandardButton which, QString* shownText = nullptr) {
    QTimer::singleShot(0, qApp, [which, shownText] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box);
        if (shownText)
            *shownText = box->text();
        box->button(which)->click();
    });
}

} // namespace

class MessageBoxTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(vecernice::InstallQtTranslation(*qApp)); }
    void init() { MessageBox::ResetTestHooks(); }

    void answersInAdvanceAndRecords() {
        MessageBox::SetNextAnswer(MessageBox::No);
        MessageBox::SetNextAnswer(MessageBox::Yes);
        QCOMPARE(MessageBox::Question(nullptr, QStringLiteral("Opravdu chcete zrušit alarm?"),
                                      QStringLiteral("Vecernice")),
                 MessageBox::No);
        QCOMPARE(MessageBox::Question(nullptr, QStringLiteral("znovu"), QStringLiteral("V")),
                 MessageBox::Yes);
        MessageBox::SetDefaultAnswer(MessageBox::Ok);
        MessageBox::Warning(nullptr, QStringLiteral("Špatně zadaný čas!"), QStringLiteral("Chyba"));
        MessageBox::Information(nullptr, QStringLiteral("Alarm byl zrušen."),
                                QStringLiteral("Info"));
        MessageBox::Error(nullptr, QStringLiteral("Soubor nebyl nalezen."));

        const auto shown = MessageBox::TakeShown();
        QCOMPARE(shown.size(), 5);
        QCOMPARE(shown[0].kind, MessageBox::QuestionBox);
        QCOMPARE(shown[0].text, QStringLiteral("Opravdu chcete zrušit alarm?"));
        QCOMPARE(shown[0].caption, QStringLiteral("Vecernice"));
        QCOMPARE(shown[0].answer, MessageBox::No);
        QCOMPARE(shown[2].kind, MessageBox::WarningBox);
        QCOMPARE(shown[2].caption, QStringLiteral("Chyba"));
        QCOMPARE(shown[3].kind, MessageBox::InformationBox);
        QCOMPARE(shown[4].kind, MessageBox::ErrorBox);
        QCOMPARE(shown[4].caption, QApplication::applicationDisplayName());
        QVERIFY(MessageBox::TakeShown().isEmpty());
    }

    void realQuestionBoxInCzech_data() {
        QTest::addColumn<int>("press");
        QTest::addColumn<int>("expected");
        QTest::newRow("Ano") << int(QMessageBox::Yes) << int(MessageBox::Yes);
        QTest::newRow("Ne") << int(QMessageBox::No) << int(MessageBox::No);
    }

    void realQuestionBoxInCzech() {
        QFETCH(int, press);
        QStringList captions;
        QTimer::singleShot(0, qApp, [&captions] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            QCOMPARE(box->icon(), QMessageBox::Question);
            for (auto* button : box->buttons())
                captions << button->text().remove(QLatin1Char('&'));
        });
        PressInBox(QMessageBox::StandardButton(press));
        QTEST(int(MessageBox::Question(nullptr, QStringLiteral("Opravdu?"), QStringLiteral("V"))),
              "expected");
        captions.sort();
        QCOMPARE(captions, (QStringList{QStringLiteral("Ano"), QStringLiteral("Ne")}));
    }

    void realWarningBoxHasOk() {
        QString text;
        QTimer::singleShot(0, qApp, [] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            QCOMPARE(box->icon(), QMessageBox::Warning);
            QCOMPARE(box->buttons().size(), 1);
            QCOMPARE(box->button(QMessageBox::Ok)->text().remove(QLatin1Char('&')),
                     QStringLiteral("OK"));
        });
        PressInBox(QMessageBox::Ok, &text);
        MessageBox::Warning(nullptr, QStringLiteral("Špatně zadaný čas!"), QStringLiteral("Chyba"));
        QCOMPARE(text, QStringLiteral("Špatně zadaný čas!"));
        QCOMPARE(MessageBox::TakeShown().size(), 1);
    }
};

QTEST_MAIN(MessageBoxTest)
#include "message_box_test.moc"
