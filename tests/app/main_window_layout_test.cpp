// SPDX-License-Identifier: GPL-3.0-or-later
// The main window as built from its form: captions, hints, ranges, lists,
// initial states, tab order, frame, pictures and what assistive technology
// reads from each control.
#include "app_fixture.h"

#include "alarm/vocabulary.h"
#include "app/updown.h"
#include "storage/colour_scheme.h"

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Item texts in list order, to be compared with Captions() of the matching table.
QStringList Items(const QComboBox* combo) {
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

// Works for any table whose rows have a Caption with data() and size().
template <typename Table>
QStringList Captions(const Table& table) {
    QStringList captions;
    for (const auto& row : table)
        captions << QString::fromUtf8(row.Caption.data(), qsizetype(row.Caption.size()));
    return captions;
}

} // namespace

class MainWindowLayoutTest final : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<AppFixture> f;

private Q_SLOTS:
    void init() {
        f = std::make_unique<AppFixture>();
        // The window is created but not shown, which frame() and controls() rely on. A test that
        // needs it on screen calls Show() itself.
        f->Create();
    }

    void cleanup() { f.reset(); }

    void frame() {
        TForm1& form = f->form1();
        QCOMPARE(form.objectName(), QString("Form1"));
        QCOMPARE(form.windowTitle(), QString("Vecernice 1.1 CZ"));
        QCOMPARE(form.size(), QSize(515, 345));
        // Equal minimum and maximum sizes are what fix the window's size; the missing maximize
        // button alone would not stop dragging its border.
        QCOMPARE(form.minimumSize(), form.maximumSize());
        const Qt::WindowFlags flags = form.windowFlags();
        QVERIFY(flags.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
        QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(form.isHidden());
    }

    void controls_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("hint");
        QTest::addColumn<bool>("enabled");

        // Uses the control's name both as the row's title and as the lookup key, so a failure
        // names the control. Controls are enabled unless a row says otherwise, as the two path
        // fields and their buttons do.
        const auto row = [](const char* name, const char* text, const char* hint,
                            bool enabled = true) {
            QTest::newRow(name) << QString(name) << QString(text) << QString(hint) << enabled;
        };
        row("GroupBox1", "Aktuální čas", "aktuální čas");
        row("GroupBox2", "Aktuální datum", "aktuální datum");
        row("GroupBox4", "", "kdo má svátek");
        row("GroupBox3", "Alarm", "");
        row("Edit1", "0", "hodiny času alarmu");
        row("Edit2", "0", "minuty času alarmu");
        row("Edit3", "0", "vteřiny času alarmu");
        row("Edit4", "1", "den alarmu");
        row("Edit5", "1", "měsíc alarmu");
        row("Edit6", "2003", "rok alarmu");
        row("ComboBox1", "V určitou dobu (budík)", "určuje, zda má být alarm budík nebo minutka");
        row("ComboBox2", "Zpráva", "co má alarm udělat");
        row("Edit7", "", "");
        row("CheckBox3", "Zvuk alarmu", "");
        row("Edit9", "", "", false);
        row("BitBtn4", "Hledat", "zobrazí dialog pro výběr souboru", false);
        row("CheckBox4", "Zvuk upozornění", "");
        row("Edit10", "", "", false);
        row("BitBtn5", "Hledat", "zobrazí dialog pro výběr souboru", false);
        // The trailing space is part of the caption, and the comparison is exact.
        row("CheckBox2", "Upozornit ", "");
        row("Edit8", "0", "jak dlouho před alarmem se má zobrazit upozornění");
        row("ComboBox3", "sekund", "");
        row("Label14", "Barva pozadí", "");
        row("ComboBox4", "Modrá", "barva pozadí všech dialogů");
        row("BitBtn1", "Aktivovat", "aktivuje alarm");
        row("BitBtn3", "ReadMe", "zobrazí informace o programu");
        row("BitBtn2", "Konec", "ukončí aplikaci");
    }

    // Before the first show, as designed.
    void controls() {
        QFETCH(QString, name);
        auto* widget = f->child(name.toLatin1().constData());
        QVERIFY(widget);
        // A group box keeps its caption in the title and a list in its current item. Labels, edits
        // and buttons share a "text" property, so they can be read without knowing the type.
        QString text;
        if (auto* group = qobject_cast<QGroupBox*>(widget))
            text = group->title();
        else if (auto* combo = qobject_cast<QComboBox*>(widget))
            text = combo->currentText();
        else
            text = widget->property("text").toString();
        // QTEST compares with the named column of the current row, which is why only the name is
        // fetched above.
        QTEST(text, "text");
        QTEST(widget->toolTip(), "hint");
        QTEST(widget->isEnabled(), "enabled");
    }

    // Also when the banner needs two lines (the tick's wording on 28 October).
    void labelsShowNoHint() {
        // Replaces the fixture from init(), because the clock has to show the holiday before the
        // window is created.
        f = std::make_unique<AppFixture>();
        f->clock.Set(vecernice::testing::FakeClock::At(2030, 10, 28, 12));
        f->Create();
        f->Show();
        // Polls until the banner has the holiday's text, so the hints are checked in the state
        // where the long wording is already in place.
        QTRY_VERIFY(f->child<QLabel>("Label15")->text().startsWith("Dnes je Den vzniku"));
        for (const QLabel* label : f->form1().findChildren<QLabel*>())
            QVERIFY2(label->toolTip().isEmpty(), qPrintable(label->objectName()));
    }

    void spinnerRanges_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("min");
        QTest::addColumn<int>("max");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("buddy");
        // Most limits lie one step outside the values meant to be shown: -1 and 24 around the
        // hours 0 to 23, 0 and 13 around the months 1 to 12. The spare positions let a step past
        // the end be noticed and wrapped.
        QTest::newRow("hours") << "UpDown1" << -1 << 24 << 0 << "Edit1";
        QTest::newRow("minutes") << "UpDown2" << -1 << 60 << 0 << "Edit2";
        QTest::newRow("seconds") << "UpDown3" << -1 << 60 << 0 << "Edit3";
        QTest::newRow("day") << "UpDown4" << 0 << 32 << 1 << "Edit4";
        QTest::newRow("month") << "UpDown5" << 0 << 13 << 1 << "Edit5";
        // Here the lower limit is also the starting year, 2003, with no spare position below it.
        QTest::newRow("year") << "UpDown6" << 2003 << 2101 << 2003 << "Edit6";
        QTest::newRow("lead") << "UpDown7" << -1 << 60 << 0 << "Edit8";
    }

    void spinnerRanges() {
        QFETCH(QString, name);
        const auto* spinner = f->child<vecernice::UpDown>(name.toLatin1().constData());
        QVERIFY(spinner);
        QTEST(spinner->min(), "min");
        QTEST(spinner->max(), "max");
        QTEST(spinner->position(), "position");
        QTEST(spinner->buddy()->objectName(), "buddy");
        // Spinners stay out of the Tab order, so Tab goes from edit to edit; tabOrder() expects
        // none of them in its list.
        QVERIFY(!(spinner->focusPolicy() & Qt::TabFocus));
    }

    // The four lists are their core tables (whose captions the core tests
    // hold against the program's own texts), in table order, item index = value.
    void listsInOrder() {
        // Comparing whole lists checks the number and order of items too. Both matter, because an
        // item's index is used as the value: a row moved in a list but not in its table would arm
        // something else.
        QCOMPARE(Items(f->child<QComboBox>("ComboBox1")), Captions(vecernice::AlarmModeTable));
        QCOMPARE(Items(f->child<QComboBox>("ComboBox2")), Captions(vecernice::EventKindTable));
        QCOMPARE(Items(f->child<QComboBox>("ComboBox3")), Captions(vecernice::LeadUnitTable));
        QCOMPARE(Items(f->child<QComboBox>("ComboBox4")), Captions(vecernice::ColourSchemeTable));
        // With no free typing, a list can only hold one of its own items.
        for (const QComboBox* combo : f->form1().findChildren<QComboBox*>())
            QVERIFY2(!combo->isEditable(), qPrintable(combo->objectName()));
    }

    void tabOrder() {
        f->Show();
        QStringList order;
        QWidget* widget = f->child("Edit1");
        // The focus chain is a ring, so the walk ends when it is back at "Edit1". The test comes
        // after the step, as it would otherwise stop before the first control.
        do {
            // Greyed controls are kept: "Edit9" and "BitBtn4" are in the expected order although
            // they start disabled. Only hidden ones and those that Tab does not reach are left
            // out.
            if (widget->focusPolicy() & Qt::TabFocus && widget->isVisibleTo(&f->form1()))
                order << widget->objectName();
            widget = widget->nextInFocusChain();
        } while (widget->objectName() != QLatin1String("Edit1"));
        // Each check box just before the block it enables.
        QCOMPARE(order, QStringList(
                            {"Edit1",     "Edit2",     "Edit3",   "Edit4",     "Edit5", "Edit6",
                             "ComboBox1", "ComboBox2", "Edit7",   "CheckBox3", "Edit9", "BitBtn4",
                             "CheckBox4", "Edit10",    "BitBtn5", "CheckBox2", "Edit8", "ComboBox3",
                             "ComboBox4", "BitBtn1",   "BitBtn3", "BitBtn2"}));
    }

    void buttonsCarryPictures() {
        for (const char* name : {"BitBtn1", "BitBtn2", "BitBtn3", "BitBtn4", "BitBtn5"})
            QVERIFY2(!f->child<QPushButton>(name)->icon().isNull(), name);
        // The tray items are actions, not children looked up in the window, so they are fetched
        // through TrayItem().
        for (const QAction* item :
             {vecernice::testing::TrayItem("Obnovit1"), vecernice::testing::TrayItem("Zruitalarm1"),
              vecernice::testing::TrayItem("Oaplikaci1"), vecernice::testing::TrayItem("Konec1")})
            QVERIFY2(!item->icon().isNull(), qPrintable(item->objectName()));
    }

    // What a screen reader announces: a name for every control and its hint.
    void accessibleNamesAndDescriptions() {
        f->Show();
        for (QWidget* widget : f->form1().findChildren<QWidget*>()) {
            // The kinds a user operates, plus the group boxes, whose hints must be announced too.
            // Plain labels are not in the set.
            const bool control =
                qobject_cast<QLineEdit*>(widget) || qobject_cast<QComboBox*>(widget) ||
                qobject_cast<QAbstractButton*>(widget) || qobject_cast<QGroupBox*>(widget) ||
                qobject_cast<vecernice::UpDown*>(widget);
            // Unnamed widgets are skipped, since they are inner parts of a control and not
            // controls of the form.
            if (!control || !widget->isVisibleTo(&f->form1()) || widget->objectName().isEmpty())
                continue;
            // Qt owns and caches the interface, so it must not be deleted here.
            QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
            QVERIFY(face);
            // A drop-down list is named by its label on this platform.
            const auto labels = face->relations(QAccessible::Label);
            // For a list with a label relation the name is taken from the first related object;
            // other controls, and lists without one, answer for themselves.
            const QString name = qobject_cast<QComboBox*>(widget) && !labels.isEmpty()
                                     ? labels.constFirst().first->text(QAccessible::Name)
                                     : face->text(QAccessible::Name);
            // A name equal to the value fails as well: an edit announced only by its content, such
            // as "0", would not tell the user which field it is.
            QVERIFY2(!name.trimmed().isEmpty() && name != face->text(QAccessible::Value),
                     qPrintable(widget->objectName()));
            // Holds for empty hints too: a control without a tooltip must have an empty
            // description.
            QVERIFY2(face->text(QAccessible::Description) == widget->toolTip(),
                     qPrintable(widget->objectName()));
        }
    }
};

QTEST_MAIN(MainWindowLayoutTest)
#include "main_window_layout_test.moc"
