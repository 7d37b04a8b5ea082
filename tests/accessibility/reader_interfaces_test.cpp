// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader reads of the main window's controls through Qt's
// accessibility interfaces: the numeric fields as spin buttons with their
// number, the drop-down lists with their shown item as text, and whole texts.
#include "app/app_fixture.h"

#include "app/updown.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QComboBox>
#include <QLineEdit>

class ReaderInterfacesTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // One window for all: each case reads or sets controls of its own.
    void initTestCase() { f = AppFixture::Running(); }
    void cleanupTestCase() { f.reset(); }

    // Each field is a spin button whose value is the number it shows, in the
    // range of its spinner; a step is told as a change of that value.
    void numericFieldsAreSpinButtons() {
        for (const auto& [edit, spinner] : {std::pair{"Edit1", "UpDown1"},
                                            {"Edit2", "UpDown2"},
                                            {"Edit3", "UpDown3"},
                                            {"Edit4", "UpDown4"},
                                            {"Edit5", "UpDown5"},
                                            {"Edit6", "UpDown6"},
                                            {"Edit8", "UpDown7"}}) {
            QLineEdit* const field = Edit(edit);
            auto* const upDown = f->form1().findChild<vecernice::UpDown*>(spinner);
            QAccessibleInterface* const face = Face(field);
            QCOMPARE(face->role(), QAccessible::SpinBox);
            QAccessibleValueInterface* const value = face->valueInterface();
            QVERIFY2(value && face->textInterface(), edit);
            QCOMPARE(value->minimumValue().toInt(), upDown->min());
            QCOMPARE(value->maximumValue().toInt(), upDown->max());
            QCOMPARE(value->currentValue().toInt(), field->text().toInt());
            QCOMPARE(face->textInterface()->text(0, -1), field->text());

            // Up in the field steps it, and the value it reads follows.
            field->setFocus();
            const int before = field->text().toInt();
            QTest::keyClick(field, Qt::Key_Up);
            QCOMPARE(value->currentValue().toInt(), field->text().toInt());
            QVERIFY2(field->text().toInt() != before, edit);
        }
    }

    // A reader that sets the value sets the field's text, as typing would.
    void readerSetsTheNumber() {
        QAccessibleInterface* const face = Face(Edit("Edit5"));
        face->valueInterface()->setCurrentValue(13);
        // The month's upper sentinel wraps to January.
        QCOMPARE(Edit("Edit5")->text(), QString("1"));
        face->editableTextInterface()->replaceText(0, -1, "7");
        QCOMPARE(Edit("Edit5")->text(), QString("7"));
    }

    void plainEditsStayText() {
        for (const char* name : {"Edit7", "Edit9", "Edit10"}) {
            QAccessibleInterface* const face = Face(Edit(name));
            QCOMPARE(face->role(), QAccessible::EditableText);
            QVERIFY2(!face->valueInterface(), name);
        }
    }

    // One run of attributes covers the whole text at every offset, and the
    // line at the caret is the whole text, wherever the caret stands.
    void wholeTextAtEveryOffset() {
        Edit("Edit7")->setText("Čaj 42");
        QAccessibleTextInterface* const text = Face(Edit("Edit7"))->textInterface();
        for (int offset = 0; offset <= 6; ++offset) {
            int start = -1;
            int end = -1;
            QVERIFY(text->attributes(offset, &start, &end).isEmpty());
            QVERIFY2(start <= offset && end > offset && start == 0 && end >= 6,
                     qPrintable(QString("%1: %2-%3").arg(offset).arg(start).arg(end)));
            QCOMPARE(text->textAtOffset(offset, QAccessible::LineBoundary, &start, &end),
                     QString("Čaj 42"));
            QCOMPARE(start, 0);
            QCOMPARE(end, 6);
        }
    }

    // A drop-down list reads its shown item as its text, keeps its popup list
    // as its one child, and opens with its action.
    void listsReadTheirItem() {
        auto* const combo = f->form1().findChild<QComboBox*>("ComboBox3");
        combo->setCurrentIndex(2);
        QAccessibleInterface* const face = Face(combo);
        QCOMPARE(face->role(), QAccessible::ComboBox);
        QCOMPARE(face->text(QAccessible::Name), QString("hodin"));
        QCOMPARE(face->textInterface()->text(0, -1), QString("hodin"));
        QCOMPARE(face->childCount(), 1);
        QAccessibleInterface* const list = face->child(0);
        QCOMPARE(list->object(), combo->view());
        QCOMPARE(face->indexOfChild(list), 0);
        QCOMPARE(list->childCount(), 3);
        QVERIFY(face->state().collapsed);
        face->actionInterface()->doAction(QAccessibleActionInterface::showMenuAction());
        QTRY_VERIFY(combo->view()->isVisible());
        QVERIFY(face->state().expanded);
        combo->hidePopup();
    }

private:
    static QAccessibleInterface* Face(QObject* object) {
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(object);
        if (!face)
            qFatal("%s has no accessible interface", qPrintable(object->objectName()));
        return face;
    }
    QLineEdit* Edit(const char* name) { return f->form1().findChild<QLineEdit*>(name); }

    std::unique_ptr<AppFixture> f;
};

QTEST_MAIN(ReaderInterfacesTest)
#include "reader_interfaces_test.moc"
