// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/window_roles.h"
#include "support/modal_window.h"
#include "support/shown_text.h"
#include "windows/infooalarmu.h"
#include "windows/oaplikaci.h"
#include "windows/program_modality.h"
#include "windows/upozorneni.h"
#include "windows/window_look.h"
#include "windows/zprava.h"

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <utility>

using namespace vecernice;

namespace {

// Checks the secondary windows from the outside: size, captions, controls, tab order, focus,
// closing and accessible roles. Many tests are tables whose rows carry a form name; MakeWindow
// turns it into a fresh window, Child finds a control in it by object name, and the test compares
// what it reads with the row. A name other than the first three gives a TForm5, so a misspelt row
// would test that window. The About tests share the modality member, and each closes its window
// before it ends.
std::unique_ptr<QWidget> MakeWindow(const QString& name) {
    if (name == QLatin1String("TForm2"))
        return std::make_unique<TForm2>();
    if (name == QLatin1String("TForm3"))
        return std::make_unique<TForm3>();
    if (name == QLatin1String("TForm4"))
        return std::make_unique<TForm4>();
    return std::make_unique<TForm5>();
}

// The search by object name goes through all levels of children, and the control must also be a T.
// A miss ends the whole run through qFatal(), so callers use the pointer without a check.
template <typename T>
T* Child(const QWidget& window, const char* name) {
    auto* child = window.findChild<T*>(QLatin1String(name));
    if (!child)
        qFatal("no control %s in %s", name, qPrintable(window.objectName()));
    return child;
}

// The controls a window reaches with Tab, starting at its first one.
QStringList TabOrder(QWidget& window, const char* first) {
    // The focus chain is a ring through the window's widgets, so following it from any control
    // leads back to that control.
    QStringList names;
    QWidget* widget = Child<QWidget>(window, first);
    // The condition stands at the end because the walk starts on the very name that stops it;
    // tested first, it would leave the list empty.
    do {
        // Labels and other widgets without Tab focus are in the chain too. They are stepped over,
        // so that TForm4, for one, gives only BitBtn1.
        if (widget->focusPolicy() & Qt::TabFocus)
            names << widget->objectName();
        widget = widget->nextInFocusChain();
    } while (widget->objectName() != QLatin1String(first));
    return names;
}

} // namespace

class SecondaryWindowsTest final : public QObject {
    Q_OBJECT

    // The program's modality, as the controller holds it.
    vecernice::ProgramModality modality;

private Q_SLOTS:
    // Runs once before all the tests, so the roles are in place when the first window is asked for
    // its accessible interface.
    void initTestCase() { vecernice::InstallWindowRoles(); }

    // A screen reader announces a window by its role and title; a plain
    // widget's "filler" role it passes over.
    void screenReadersMeetEachWindowAsAWindow_data() {
        QTest::addColumn<QString>("form");
        QTest::addColumn<int>("role");
        QTest::addColumn<QString>("title");
        QTest::newRow("warning") << "TForm2" << int(QAccessible::Dialog) << "Upozornění";
        QTest::newRow("message") << "TForm3" << int(QAccessible::Dialog) << "Zpráva";
        QTest::newRow("About") << "TForm4" << int(QAccessible::Dialog) << "O aplikaci";
        QTest::newRow("alarm info") << "TForm5" << int(QAccessible::Window) << "Alarm";
    }

    void screenReadersMeetEachWindowAsAWindow() {
        QFETCH(QString, form);
        QFETCH(int, role);
        QFETCH(QString, title);
        const auto window = MakeWindow(form);
        // Qt's accessibility cache owns the interface; the test must not delete it.
        QAccessibleInterface* const iface = QAccessible::queryAccessibleInterface(window.get());
        QVERIFY(iface);
        QCOMPARE(int(iface->role()), role);
        QCOMPARE(iface->text(QAccessible::Name), title);
        // The controls inside keep their own roles.
        QVERIFY(iface->childCount() > 0);
        // The count is checked first, since a window without accessible children would pass this
        // loop with nothing compared.
        for (int i = 0; i < iface->childCount(); ++i)
            QVERIFY(iface->child(i)->role() != QAccessible::Window &&
                    iface->child(i)->role() != QAccessible::Dialog);
    }

    void windows_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("fixed");
        QTest::addColumn<QStringList>("tabOrder");
        QTest::newRow("message") << "TForm3"
                                 << "Zpráva" << QSize(201, 155) << true
                                 << QStringList{"BitBtn1", "Memo1"};
        QTest::newRow("about") << "TForm4"
                               << "O aplikaci" << QSize(255, 137) << true << QStringList{"BitBtn1"};
        QTest::newRow("alarm info")
            << "TForm5"
            << "Alarm" << QSize(200, 107) << false << QStringList{"BitBtn1", "Edit1", "Edit2"};
    }

    void windows() {
        QFETCH(QString, window);
        const auto form = MakeWindow(window);
        QCOMPARE(form->objectName(), window);
        // QTEST compares with the named column of the current row, so the caption needs no QFETCH
        // of its own.
        QTEST(form->windowTitle(), "caption");
        QFETCH(QSize, size);
        QCOMPARE(form->size(), size);
        QFETCH(bool, fixed);
        // A window is fixed when its minimum and maximum sizes are equal. The same column settles
        // the maximize box: TForm3's true expects no such box, TForm5's false expects one.
        QCOMPARE(form->minimumSize() == form->maximumSize(), fixed);
        QCOMPARE(form->windowFlags().testFlag(Qt::WindowMaximizeButtonHint), !fixed);
        QCOMPARE(form->font().pixelSize(), DesignFontPixels);
        QFETCH(QStringList, tabOrder);
        QCOMPARE(TabOrder(*form, "BitBtn1"), tabOrder);
        QVERIFY(form->isHidden());
        // Qt counts windows with this attribute when it decides whether the last one has closed
        // and the application should quit. With it cleared, closing one of these while the main
        // window is hidden does not end the program.
        QVERIFY(!form->testAttribute(Qt::WA_QuitOnClose));
    }

    void controls_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<QString>("text");
        QTest::newRow("message OK") << "TForm3"
                                    << "BitBtn1" << QRect(60, 120, 81, 25) << "OK";
        QTest::newRow("message text") << "TForm3"
                                      << "Memo1" << QRect(8, 8, 185, 97) << "";
        QTest::newRow("about close") << "TForm4"
                                     << "BitBtn1" << QRect(84, 96, 93, 25) << "Zavřít";
        QTest::newRow("info close") << "TForm5"
                                    << "BitBtn1" << QRect(59, 68, 89, 25) << "Zavřít";
        QTest::newRow("info Za") << "TForm5"
                                 << "Edit1" << QRect(32, 4, 161, 21) << "";
        QTest::newRow("info Co") << "TForm5"
                                 << "Edit2" << QRect(32, 36, 161, 21) << "";
    }

    void controls() {
        QFETCH(QString, window);
        QFETCH(QString, control);
        QFETCH(QRect, geometry);
        QFETCH(QString, text);
        const auto form = MakeWindow(window);
        auto* widget = Child<QWidget>(*form, control.toLatin1().constData());
        QCOMPARE(widget->geometry(), geometry);
        QCOMPARE(widget->property("text").toString(), text);
        // This is the name set on the widget itself. A buddy label does not fill it in, so Edit1
        // needs its own although Label1 stands beside it.
        QVERIFY(!widget->accessibleName().isEmpty());
    }

    void labels_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QPoint>("designedPlace");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("pixelSize");
        QTest::addColumn<bool>("bold");
        QTest::newRow("info Za") << "TForm5"
                                 << "Label1" << QPoint(8, 8) << "Za" << 11 << false;
        QTest::newRow("info Co") << "TForm5"
                                 << "Label2" << QPoint(8, 40) << "Co" << 11 << false;
        // The About labels are given by their centre: the designed left edge plus half the
        // designed width, here 76 + 106 / 2 = 129.
        QTest::newRow("about name")
            << "TForm4"
            << "Label1" << QPoint(76 + 106 / 2, 8) << "Vecernice" << 19 << true;
        QTest::newRow("about version")
            << "TForm4"
            << "Label2" << QPoint(94 + 75 / 2, 40) << "Verze 1.1 CZ" << 13 << false;
        QTest::newRow("about notice")
            << "TForm4"
            << "Label6" << QPoint(32 + 192 / 2, 64) << "© 2026 autoři Vecernice" << 13 << false;
    }

    // Labels size themselves to their text; the About window's keep their designed centre.
    void labels() {
        QFETCH(QString, window);
        QFETCH(QString, label);
        QFETCH(QPoint, designedPlace);
        const auto form = MakeWindow(window);
        const auto* widget = Child<QLabel>(*form, label.toLatin1().constData());
        QTEST(widget->text(), "text");
        QTEST(widget->font().pixelSize(), "pixelSize");
        QTEST(widget->font().bold(), "bold");
        QCOMPARE(widget->size(), widget->sizeHint());
        // A label's width depends on the font, so a centred one has no fixed left edge to compare.
        // The labels of the other window are held to their top left corner.
        const QPoint place = window == QLatin1String("TForm4")
                                 ? QPoint(widget->x() + widget->width() / 2, widget->y())
                                 : widget->pos();
        // Halving an odd width rounds down, so the centre may land a pixel beside the design. The
        // vertical place involves no halving and must match exactly.
        QVERIFY2(std::abs(place.x() - designedPlace.x()) <= 1, qPrintable(label));
        QCOMPARE(place.y(), designedPlace.y());
        // right() is x + width - 1, the last column of pixels the label covers, and that column
        // must still lie inside the window.
        QVERIFY(widget->geometry().right() < form->width());
    }

    void messageWindowClosingStopsTheSoundAndHides_data() {
        QTest::addColumn<bool>("byOkButton");
        QTest::newRow("OK") << true;
        QTest::newRow("close box") << false;
    }

    void messageWindowClosingStopsTheSoundAndHides() {
        QFETCH(bool, byOkButton);
        // A QPointer turns null when its object is destroyed, which lets the test tell a hidden
        // form from a deleted one.
        QPointer<TForm3> form = new TForm3;
        int stops = 0;
        connect(form.data(), &TForm3::closing, form.data(), [&stops] { ++stops; });
        form->ShowMessage(QStringLiteral("Čaj je hotový"));
        QVERIFY(form->isVisible());
        QCOMPARE(Child<QPlainTextEdit>(*form, "Memo1")->toPlainText(),
                 QStringLiteral("Čaj je hotový"));
        if (byOkButton)
            QTest::mouseClick(Child<QPushButton>(*form, "BitBtn1"), Qt::LeftButton);
        else
            form->close();
        // Both ways of closing must report exactly once: a click that signalled by itself and
        // again through the close would give 2.
        QCOMPARE(stops, 1);
        QVERIFY(form->isHidden());
        // Deferred deletions are delivered here by force. Had closing called deleteLater(), or the
        // form carried WA_DeleteOnClose, it would be gone now and the next check would fail.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(form);

        // A later message replaces the text; an open window stays open.
        form->ShowMessage(QStringLiteral("první"));
        form->ShowMessage(QStringLiteral("druhá"));
        QCOMPARE(vecernice::testing::FieldText(*form, "Memo1"), QStringLiteral("druhá"));
        QVERIFY(form->isVisible());
        // Replacing the text of an open window does not count as closing it, so the count is still
        // the 1 of the first close.
        QCOMPARE(stops, 1);
        delete form;
    }

    void messageTextWrapsWithoutScrollBars() {
        TForm3 form;
        const auto* memo = Child<QPlainTextEdit>(form, "Memo1");
        QVERIFY(!memo->isReadOnly());
        // WidgetWidth sets where a line breaks, at the edge of the field, and WordWrap how,
        // between words. Both matter because the scroll bars are off: text running out on the
        // right would have no bar to bring it back.
        QCOMPARE(memo->lineWrapMode(), QPlainTextEdit::WidgetWidth);
        QCOMPARE(memo->wordWrapMode(), QTextOption::WordWrap);
        QCOMPARE(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(memo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    }

    void alarmInfoWindow() {
        TForm5 form;
        // Read before the window is first shown, so the place has to come from the constructor.
        QCOMPARE(form.pos(), QPoint(502, 253));
        auto* edit1 = Child<QLineEdit>(form, "Edit1");
        auto* edit2 = Child<QLineEdit>(form, "Edit2");
        QVERIFY(edit1->isReadOnly() && edit2->isReadOnly());
        QCOMPARE(edit1->palette().color(QPalette::Base),
                 SystemColourShade(SystemColour::ButtonFace));
        // The buddy link also tells accessibility tools which field the label describes.
        QCOMPARE(Child<QLabel>(form, "Label1")->buddy(), edit1);

        // Hidden, the window keeps the texts and shows them when it appears;
        // shown, a new text goes straight into its field.
        form.SetRemaining(QStringLiteral("2 dny, 3:04:05"));
        form.SetEvent(QStringLiteral("Vypnutí počítače"));
        QCOMPARE(edit1->text(), QString());
        QCOMPARE(edit2->text(), QString());

        form.ShowInFront();
        QVERIFY(form.isVisible());
        QVERIFY(!form.isModal());
        QCOMPARE(edit1->text(), QStringLiteral("2 dny, 3:04:05"));
        QCOMPARE(edit2->text(), QStringLiteral("Vypnutí počítače"));
        form.SetRemaining(QStringLiteral("2 dny, 3:04:04"));
        QCOMPARE(edit1->text(), QStringLiteral("2 dny, 3:04:04"));
        // QLineEdit::setText() leaves the cursor at the end, and the field scrolls to its cursor.
        // Back at 0, the beginning of a text wider than the field stays in view.
        QCOMPARE(edit1->cursorPosition(), 0);
        QTest::mouseClick(Child<QPushButton>(form, "BitBtn1"), Qt::LeftButton);
        QVERIFY(form.isHidden());
    }

    // The message and alarm-info windows open with their button focused;
    // Space, Return or Enter on it closes them, as buttons do everywhere else.
    void buttonTakesTheKeyboard_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("key");
        const std::pair<const char*, Qt::Key> keys[] = {
            {"Space", Qt::Key_Space}, {"Return", Qt::Key_Return}, {"Enter", Qt::Key_Enter}};
        // Two windows times three keys make six rows, named like "TForm3 Space".
        for (const char* window : {"TForm3", "TForm5"})
            for (const auto& [name, key] : keys)
                QTest::addRow("%s %s", window, name) << window << int(key);
    }

    void buttonTakesTheKeyboard() {
        QFETCH(QString, window);
        QFETCH(int, key);
        const auto form = MakeWindow(window);
        // The two forms have different opening methods. What is not a TForm3 is cast to TForm5
        // unchecked, so the table may name only these two.
        const auto open = [&form] {
            if (auto* const message = qobject_cast<TForm3*>(form.get()))
                message->ShowMessage(QStringLiteral("Vstávej"));
            else
                static_cast<TForm5*>(form.get())->ShowInFront();
        };
        auto* const button = Child<QPushButton>(*form, "BitBtn1");
        // The second time, a control other than the button had the focus.
        for (int opening = 0; opening < 2; ++opening) {
            open();
            QApplication::setActiveWindow(form.get());
            // focusWidget() is null while none of the program's windows is active, so the
            // activation must be complete before the focus is compared.
            QVERIFY(QTest::qWaitForWindowActive(form.get()));
            QCOMPARE(QApplication::focusWidget(), button);
            QTest::keyClick(button, Qt::Key(key));
            QVERIFY(form->isHidden());
            // A hidden window remembers this focus and applies it when shown again. If opening did
            // not move the focus itself, the second round would find it on this neighbour and
            // fail.
            button->nextInFocusChain()->setFocus();
        }
    }

    void aboutWindowOpensInTheMiddleOfTheDesktop() {
        TForm4 form;
        // A hidden window keeps its geometry, so the second round checks that opening it again
        // leaves it in the middle too.
        for (int opening = 0; opening < 2; ++opening) {
            modality.Open(&form);
            QVERIFY(QTest::qWaitForWindowExposed(&form));
            const QPoint centre = form.screen()->availableGeometry().center();
            // The frame's centre is used, title bar included, against the part of the screen that
            // panels leave free.
            const QPoint offset = form.frameGeometry().center() - centre;
            // manhattanLength() adds both distances, so the window may be off by one pixel in one
            // direction only: (1, 0) passes, (1, 1) gives 2 and fails.
            QVERIFY2(offset.manhattanLength() <= 1,
                     qPrintable(QStringLiteral("%1, %2").arg(offset.x()).arg(offset.y())));
            Child<QPushButton>(form, "BitBtn1")->click();
            QVERIFY(form.isHidden());
        }
    }

    // Opened as the program opens it, About holds back the input of the
    // program's other windows until "Zavřít" closes it.
    void aboutWindowIsModalAndCloses() {
        QWidget main;
        main.show();
        TForm4 form;
        QSignalSpy finished(&form, &QDialog::finished);
        modality.Open(&form);
        QCOMPARE(vecernice::testing::ModalWindow(), &form);
        QVERIFY(!vecernice::testing::InputReaches(&main));

        QTest::mouseClick(Child<QPushButton>(form, "BitBtn1"), Qt::LeftButton);
        QVERIFY(form.isHidden());
        // QDialog emits finished() when it is closed as a dialog, through done(); a button that
        // merely called hide() would leave the count at 0.
        QCOMPARE(finished.count(), 1);
        QCOMPARE(vecernice::testing::ModalWindow(), nullptr);
        QVERIFY(vecernice::testing::InputReaches(&main));
    }

    void schemeColourShowsBehindLabelsNotInFields() {
        TForm5 form;
        const QColor skyBlue(166, 202, 240);
        // Both colours are read before the scheme colour is applied; read afterwards, they would
        // be compared with themselves.
        const QColor fieldColour = Child<QLineEdit>(form, "Edit1")->palette().color(QPalette::Base);
        const QColor buttonColour =
            Child<QPushButton>(form, "BitBtn1")->palette().color(QPalette::Button);
        ApplyWindowColour(&form, skyBlue);
        QVERIFY(form.autoFillBackground());
        QCOMPARE(form.palette().color(QPalette::Window), skyBlue);
        QCOMPARE(Child<QLabel>(form, "Label1")->palette().color(QPalette::Window), skyBlue);
        // The label inherits the colour in its palette but does not paint it; the form's own
        // background shows through.
        QVERIFY(!Child<QLabel>(form, "Label1")->autoFillBackground());
        QCOMPARE(Child<QLineEdit>(form, "Edit1")->palette().color(QPalette::Base), fieldColour);
        QCOMPARE(Child<QPushButton>(form, "BitBtn1")->palette().color(QPalette::Button),
                 buttonColour);
    }

    // Every caption must fit its control in the design font.
    void textsFit_data() {
        QTest::addColumn<QString>("window");
        for (const char* name : {"TForm2", "TForm3", "TForm4", "TForm5"})
            QTest::newRow(name) << name;
    }

    void textsFit() {
        QFETCH(QString, window);
        const auto form = MakeWindow(window);
        for (const auto* button : form->findChildren<QPushButton*>()) {
            // iconSize() is not zero for a button without an icon, so such a button is measured as
            // needing more room than it does, never less.
            const int needed = button->fontMetrics().horizontalAdvance(button->text()) +
                               button->iconSize().width() + 12;
            QVERIFY2(needed <= button->width(), qPrintable(button->objectName()));
        }
        for (const auto* label : form->findChildren<QLabel*>()) {
            if (label->wordWrap()) {
                // The text is wrapped at the label's real width in a rectangle far taller than the
                // label, so the height that comes back is what the text needs, not what the label
                // allows.
                const QRect needed = label->fontMetrics().boundingRect(
                    QRect(0, 0, label->width(), 1000), Qt::TextWordWrap, label->text());
                QVERIFY2(needed.height() <= label->height(), qPrintable(label->objectName()));
            } else {
                QVERIFY2(label->sizeHint().width() <= label->width(),
                         qPrintable(label->objectName()));
                // The height may fall short by two pixels: a hint of 15 passes in a label 13 high,
                // a hint of 16 does not.
                QVERIFY2(label->sizeHint().height() <= label->height() + 2,
                         qPrintable(label->objectName()));
            }
        }
        for (const auto* edit : form->findChildren<QLineEdit*>()) {
            // The fields are empty in a new window, so a sample sentence is measured instead. If
            // it is 110 pixels wide, the field must have at least 118.
            const int needed =
                edit->fontMetrics().horizontalAdvance(QStringLiteral("Alarm není nastaven."));
            QVERIFY2(needed + 8 <= edit->width(), qPrintable(edit->objectName()));
        }
    }
};

// The test class is defined in this source and uses Q_OBJECT, so moc's output for it is included
// below, after the class it refers to.
QTEST_MAIN(SecondaryWindowsTest)
#include "secondary_windows_test.moc"
