// SPDX-License-Identifier: GPL-3.0-or-later
// The editor's choices on the real main window: which controls each one
// enables or greys (and that nothing else changes), what arming then takes
// from the window, the file chooser of the two "Hledat" buttons, and the
// range the lead unit gives the lead spinner.
#include "app_fixture.h"

#include "alarm/alarm_state.h"
#include "support/modal_window.h"
#include "support/open_boxes.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolButton>

#include <map>

using vecernice::testing::DismissBoxes;

namespace {

/// The enabled state and the text of one of the window's controls.
struct ControlState {
    bool enabled = false;
    QString text;
    // Compares both members, so a single == in the tests below catches a changed text as well as a
    // changed enabled state.
    bool operator==(const ControlState&) const = default;
};

/// Every named control of the main window (labels, edits, spinners, lists,
/// check boxes, buttons) with its state: the set a wrong control in a rule
/// would show up in.
std::map<QString, ControlState> Controls(QWidget& window) {
    // Static, so the pattern is compiled once. The anchors and the trailing digits keep out
    // unnumbered parts such as the spinners' own "next" and "prev" buttons.
    static const QRegularExpression designName(
        QStringLiteral("^(Label|Edit|UpDown|ComboBox|CheckBox|BitBtn)[0-9]+$"));
    std::map<QString, ControlState> controls;
    for (QWidget* w : window.findChildren<QWidget*>()) {
        if (!designName.match(w->objectName()).hasMatch())
            continue;
        // Stays empty for a control that is none of the four types below; such a control is
        // compared by its enabled state alone.
        QString text;
        if (const auto* edit = qobject_cast<QLineEdit*>(w))
            text = edit->text();
        else if (const auto* label = qobject_cast<QLabel*>(w))
            text = label->text();
        else if (const auto* button = qobject_cast<QAbstractButton*>(w))
            text = button->text();
        else if (const auto* list = qobject_cast<QComboBox*>(w))
            text = list->currentText();
        // isEnabled() is the effective state: a control inside a disabled parent counts as greyed
        // even if it was never disabled itself.
        controls[w->objectName()] = {w->isEnabled(), text};
    }
    return controls;
}

} // namespace

// Qt Test pairs each slot with its "_data" slot and runs it once per row, with init() and
// cleanup() around every row. A row can therefore leave the window in any state without disturbing
// the next one.
class EditorOptionsTest final : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<AppFixture> f;

    /// Sets a list's item or a check box's tick as the user does.
    void Set(const QString& control, int value) {
        // The byte array has to be a named local: constData() points into it and is used by
        // several calls.
        const QByteArray name = control.toLatin1();
        // The lookup by type tells the two kinds of choice apart. A name that finds no list is
        // treated as a check box, where any nonzero value means ticked.
        if (f->child<QComboBox>(name.constData()))
            f->Choose(name.constData(), value);
        else
            f->Tick(name.constData(), value != 0);
    }

    /// The window's initial item or tick of a choice.
    int Initial(const QString& control) {
        // Uses the same encoding as Set(): an item index for a list, 0 or 1 for a check box.
        // Passing the result back to Set() therefore undoes a change.
        const QByteArray name = control.toLatin1();
        if (auto* list = f->child<QComboBox>(name.constData()))
            return list->currentIndex();
        return f->child<QCheckBox>(name.constData())->isChecked() ? 1 : 0;
    }

private Q_SLOTS:
    // Running() hands over a fixture whose window the tests use at once, without the Create() and
    // Show() calls.
    void init() { f = AppFixture::Running(); }

    void cleanup() { f.reset(); }

    // Each row gives a choice, the value to set, the controls it governs and the enabled state
    // they must end in. The value must differ from the initial one, or the test's own precondition
    // fails.
    void choiceGovernsItsControls_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("value");
        QTest::addColumn<QStringList>("governed");
        QTest::addColumn<bool>("enabled");

        const QStringList dateBlock = {"Label7", "Label8", "Label9",  "Label10", "Edit4",
                                       "Edit5",  "Edit6",  "UpDown4", "UpDown5", "UpDown6"};
        QTest::newRow("kitchen timer greys the date") << "ComboBox1" << 1 << dateBlock << false;
        const QStringList messageBlock = {"Label16", "Edit7"};
        // Five rows, kinds 1 to 5. Kind 0 is the message itself, the one that leaves the field
        // enabled, so it has no row here.
        for (int kind = 1; kind <= 5; ++kind)
            QTest::addRow("kind %d greys the message", kind)
                << "ComboBox2" << kind << messageBlock << false;
        QTest::newRow("no warning greys the lead")
            << "CheckBox2" << 0 << QStringList{"Edit8", "UpDown7", "ComboBox3", "Label13"} << false;
        QTest::newRow("alarm sound enables its path")
            << "CheckBox3" << 1 << QStringList{"Edit9", "BitBtn4"} << true;
        QTest::newRow("warning sound enables its path")
            << "CheckBox4" << 1 << QStringList{"Edit10", "BitBtn5"} << true;
    }

    // Only the governed controls change, and only their enabled state; going
    // back restores the window exactly.
    void choiceGovernsItsControls() {
        QFETCH(QString, control);
        QFETCH(int, value);
        QFETCH(QStringList, governed);
        QFETCH(bool, enabled);
        // Four different, non-empty texts, so that a choice which clears or swaps a field shows up
        // in the comparison and does not pass as a change of state only.
        f->Type("Edit7", "Zavolat domů");
        f->Type("Edit8", "30");
        f->Type("Edit9", "/home/u/budik.mp3");
        f->Type("Edit10", "/home/u/pozor.wav");
        const int initial = Initial(control);
        const auto before = Controls(f->form1());
        // Each governed control must exist and start in the opposite state; otherwise the later
        // check could pass although the choice did nothing. For the "CheckBox3" row, "Edit9" and
        // "BitBtn4" must be greyed here because the row expects them enabled.
        for (const QString& name : governed) {
            QVERIFY2(before.count(name), qPrintable(name));
            QVERIFY2(before.at(name).enabled == !enabled, qPrintable(name));
        }

        Set(control, value);

        const auto after = Controls(f->form1());
        // Equal sizes, together with the lookup of every earlier name below, mean that no control
        // was added or lost.
        QCOMPARE(after.size(), before.size());
        for (const auto& [name, state] : before) {
            // A governed control takes the row's state and any other keeps its own. Texts must
            // stay, except that of the choice itself, since a list shows its new item. With
            // "ComboBox1" set to 1, "Edit4" is expected greyed with its old text, and "Edit1"
            // exactly as before.
            const ControlState expected{governed.contains(name) ? enabled : state.enabled,
                                        name == control ? after.at(name).text : state.text};
            QVERIFY2(after.at(name) == expected,
                     qPrintable(name + (after.at(name).enabled ? " enabled" : " greyed") + ", \"" +
                                after.at(name).text + '"'));
        }

        // The way back is a separate rule: it must undo the greying or enabling without touching a
        // text, which the comparison of the whole maps checks.
        Set(control, initial);
        QVERIFY(Controls(f->form1()) == before);
    }

    void armingReadsTheOptions_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("warn");
        QTest::addColumn<bool>("alarmSound");
        QTest::addColumn<bool>("warningSound");

        for (int kind = 0; kind <= 5; ++kind)
            QTest::addRow("kind %d", kind) << kind << true << false << false;
        // An empty lead must not stop the arming when the warning is off; the test expects no
        // message box for this row.
        QTest::newRow("no warning, empty lead") << 0 << false << false << false;
        QTest::newRow("both sounds") << 0 << true << true << true;
        // The two rows with a single sound tell the paths apart: if they were swapped on the way
        // to the alarm, the row with both sounds would fail too, but these show which option let a
        // path through.
        QTest::newRow("alarm sound only") << 0 << true << true << false;
        QTest::newRow("warning sound only") << 0 << true << false << true;
    }

    // Arming takes the message only while its field is enabled, the lead
    // only with the warning ticked, and a path only with its option ticked.
    void armingReadsTheOptions() {
        QFETCH(int, kind);
        QFETCH(bool, warn);
        QFETCH(bool, alarmSound);
        QFETCH(bool, warningSound);
        const QString message = "Zavolat domů";
        const QString alarmPath = "/home/u/budik.mp3";
        const QString warningPath = "/home/u/pozor.wav";
        // The clock reads 12:00:00; the alarm is due at 13:00:00 today.
        f->TypeTime(13, 0, 0);
        // Typed before the kind is chosen, because kinds 1 to 5 grey this field. The text stays in
        // the greyed field, so the empty MessageText expected below comes from the arming and not
        // from an empty editor.
        f->Type("Edit7", message);
        f->Choose("ComboBox2", kind);
        f->Tick("CheckBox2", warn);
        // The unit is left at its initial "sekund", so "30" stands for 30 seconds in the LeadTime
        // check.
        f->Type("Edit8", warn ? "30" : "");
        // Typed while enabled, then the option is set as the row says.
        f->Tick("CheckBox3", true);
        f->Tick("CheckBox4", true);
        f->Type("Edit9", alarmPath);
        f->Type("Edit10", warningPath);
        f->Tick("CheckBox3", alarmSound);
        f->Tick("CheckBox4", warningSound);

        f->child<QPushButton>("BitBtn1")->click();

        // An empty result means that no message box was open, so the arming was accepted without
        // complaint.
        QCOMPARE(DismissBoxes(), QString());
        const auto& alarm = f->alarm;
        QVERIFY(alarm.AlarmActive);
        // The list's item index is itself the event kind, so the row's number is compared
        // directly.
        QCOMPARE(alarm.EventKind, kind);
        QCOMPARE(QString::fromStdString(alarm.MessageText), kind == 0 ? message : QString());
        QCOMPARE(alarm.WarningPending, warn);
        QCOMPARE(alarm.LeadTime, warn ? 30 * Second : 0.0);
        // Both fields still hold their typed paths here. An unticked option must give an empty
        // string, not the text left in its greyed field.
        QCOMPARE(QString::fromStdString(alarm.AlarmSound), alarmSound ? alarmPath : QString());
        QCOMPARE(QString::fromStdString(alarm.WarningSound),
                 warningSound ? warningPath : QString());
    }

    void browseFillsItsOwnField_data() {
        // The option, its "Hledat", its path field and the other path field.
        QTest::addColumn<QStringList>("controls");
        QTest::addColumn<bool>("confirm");

        // The order matters: the test reads these four by index. The second list swaps the last
        // two, so each path field is once the target and once the one that must not change.
        const QStringList alarm = {"CheckBox3", "BitBtn4", "Edit9", "Edit10"};
        const QStringList warning = {"CheckBox4", "BitBtn5", "Edit10", "Edit9"};
        QTest::newRow("alarm sound, chosen") << alarm << true;
        QTest::newRow("alarm sound, cancelled") << alarm << false;
        QTest::newRow("warning sound, chosen") << warning << true;
        QTest::newRow("warning sound, cancelled") << warning << false;
    }

    void browseFillsItsOwnField() {
        QFETCH(QStringList, controls);
        QFETCH(bool, confirm);
        const QString option = controls[0], button = controls[1], field = controls[2],
                      otherField = controls[3];
        // The chooser needs a real file to select, so one is created in the fixture's home folder.
        // It can be empty, as only its path is compared.
        const QString chosen = f->home.path() + "/zvonek.wav";
        QFile file(chosen);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        // The button is greyed until its option is ticked, and click() on a disabled button does
        // nothing.
        f->Tick(qPrintable(option), true);
        f->Type(qPrintable(field), "/home/u/stary.mp3");
        f->Type(qPrintable(otherField), "/home/u/jiny.mp3");

        f->child<QPushButton>(qPrintable(button))->click();

        // The click has returned with the chooser still open, so the test can drive it from here.
        // The QPointer turns null if the dialog is deleted on closing, which the visibility check
        // further down relies on.
        QPointer<QFileDialog> dialog = f->form1().findChild<QFileDialog*>("OpenDialog1");
        QVERIFY(dialog);
        QVERIFY(dialog->isVisible());
        QCOMPARE(vecernice::testing::ModalWindow(), dialog.data());
        auto* const buttons = dialog->findChild<QDialogButtonBox*>();
        QVERIFY(buttons);
        if (confirm) {
            dialog->setDirectory(f->home.path());
            dialog->selectFile(chosen);
            QPushButton* const open = buttons->button(QDialogButtonBox::Open);
            // Shows that the selection was accepted; without an enabled button the click would be
            // ignored and the dialog would stay open.
            QVERIFY(open->isEnabled());
            open->click();
        } else {
            buttons->button(QDialogButtonBox::Cancel)->click();
        }

        // Closing may delete the dialog or merely hide it; either is accepted.
        QVERIFY(!dialog || !dialog->isVisible());
        QCOMPARE(vecernice::testing::ModalWindow(), nullptr);
        QCOMPARE(f->child<QLineEdit>(qPrintable(field))->text(),
                 confirm ? chosen : QString("/home/u/stary.mp3"));
        QCOMPARE(f->child<QLineEdit>(qPrintable(otherField))->text(), QString("/home/u/jiny.mp3"));
        QCOMPARE(DismissBoxes(), QString());
    }

    void choosingAUnitBoundsTheLead_data() {
        QTest::addColumn<QString>("lead");
        QTest::addColumn<int>("unit");
        QTest::addColumn<QString>("expected");

        // 45 hours is cut to 23, while 24 in the next row is kept: the limit itself is still a
        // valid lead, and only a larger value is replaced.
        QTest::newRow("45 hodin") << "45" << 2 << "23";
        QTest::newRow("24 hodin") << "24" << 2 << "24";
        QTest::newRow("12 hodin") << "12" << 2 << "12";
        // An empty field must stay empty and not turn into 0, and choosing the unit must not
        // complain about it.
        QTest::newRow("empty hodin") << "" << 2 << "";
        QTest::newRow("45 minut") << "45" << 1 << "45";
        QTest::newRow("45 sekund") << "45" << 0 << "45";
    }

    void choosingAUnitBoundsTheLead() {
        QFETCH(QString, lead);
        QFETCH(int, unit);
        QFETCH(QString, expected);
        // Typed first, under the initial unit, so that the change of unit is what bounds the
        // number.
        f->Type("Edit8", lead);

        f->Choose("ComboBox3", unit);

        QCOMPARE(f->child<QLineEdit>("Edit8")->text(), expected);
        QCOMPARE(DismissBoxes(), QString());
    }

    void leadSpinnerWrapsAtTheUnitsEnd_data() {
        QTest::addColumn<QList<int>>("units"); // chosen in turn
        QTest::addColumn<int>("lead");
        QTest::addColumn<bool>("up");
        QTest::addColumn<int>("expected");

        // One step past the last value starts again from the other end: 23 + 1 = 24 gives 0, and
        // in the next row 0 - 1 = -1 gives 23.
        QTest::newRow("hodin, 23 up") << QList<int>{2} << 23 << true << 0;
        QTest::newRow("hodin, 0 down") << QList<int>{2} << 0 << false << 23;
        QTest::newRow("sekund, 23 up") << QList<int>{0} << 23 << true << 24;
        QTest::newRow("sekund, 59 up") << QList<int>{0} << 59 << true << 0;
        QTest::newRow("minut, 0 down") << QList<int>{1} << 0 << false << 59;
        // Hours first narrow the range, then minutes must widen it again: 23 goes on to 24 instead
        // of wrapping to 0.
        QTest::newRow("hodin then minut, 23 up") << QList<int>{2, 1} << 23 << true << 24;
    }

    // Tab from the stop before a box reaches it; Space ticks or unticks it;
    // Enter then moves on into the block it enabled, or past the one it greyed.
    // In tab order: a sound box ticked opens the stops up to the next box.
    void checkBoxesByKeyboard() {
        // focusWidget() reports the focus of the active window, so the window has to be active
        // before any key is sent.
        QApplication::setActiveWindow(&f->form1());
        QVERIFY(QTest::qWaitForWindowActive(&f->form1()));
        struct Row {
            const char* from;
            const char* box;
            bool ticked;
            const char* next;
        };
        // The rows depend on each other and on their order. Ticking "CheckBox3" enables "BitBtn4",
        // where the second row starts; ticking "CheckBox4" enables "BitBtn5", where the third one
        // starts.
        for (const Row& row :
             {Row{"Edit7", "CheckBox3", true, "Edit9"}, Row{"BitBtn4", "CheckBox4", true, "Edit10"},
              Row{"BitBtn5", "CheckBox2", false, "ComboBox4"}}) {
            QWidget* const start = f->child(row.from);
            start->setFocus(Qt::TabFocusReason);
            QTest::keyClick(start, Qt::Key_Tab);
            auto* const check = f->child<QCheckBox>(row.box);
            QCOMPARE(QApplication::focusWidget(), check);
            // Space toggles, so the expected tick depends on the initial one: the two sound boxes
            // go on, while "CheckBox2" starts ticked and goes off. That greys "Edit8" and
            // "ComboBox3", and Enter lands on "ComboBox4".
            QTest::keyClick(check, Qt::Key_Space);
            QCOMPARE(check->isChecked(), row.ticked);
            QTest::keyClick(check, Qt::Key_Return);
            QCOMPARE(QApplication::focusWidget()->objectName(), QString(row.next));
        }
    }

    void leadSpinnerWrapsAtTheUnitsEnd() {
        QFETCH(QList<int>, units);
        QFETCH(int, lead);
        QFETCH(bool, up);
        QFETCH(int, expected);
        for (const int unit : units)
            f->Choose("ComboBox3", unit);
        // Typed after the units, since choosing a unit can itself change a number already in the
        // field.
        f->Type("Edit8", QString::number(lead));

        // The spinner is clicked through its inner arrow button, and the result is read from the
        // edit beside it, so the step and its transfer to the field are both covered.
        QTest::mouseClick(f->child("UpDown7")->findChild<QToolButton*>(up ? "next" : "prev"),
                          Qt::LeftButton);

        QCOMPARE(f->child<QLineEdit>("Edit8")->text(), QString::number(expected));
    }
};

QTEST_MAIN(EditorOptionsTest)
#include "editor_options_test.moc"
