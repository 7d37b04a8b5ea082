// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/accessibility/screen_reader_support.h"

#include "platform/accessibility/combo_box_accessible.h"
#include "platform/accessibility/focus_first.h"
#include "platform/accessibility/focus_selection.h"
#include "platform/accessibility/line_edit_accessible.h"
#include "platform/accessibility/spin_button.h"
#include "platform/accessibility/spin_button_accessible.h"
#include "platform/qt_private.h"

#include <QAccessible>
#include <QComboBox>
#include <QLatin1StringView>
#include <QLineEdit>

namespace vecernice {

namespace {

// WORKAROUND: Qt 6.4 gives a one-line edit's text attributes as an empty run
// at the offset asked for; Orca 43 then reads the edit's text one character
// short ("4" for "42"). It tells an edit's focus only after the edit took it
// and selected its text for a Tab, so Orca 43 reads that selection as news
// ("42 selected") before the field, and "Text unselected" as it leaves. And Qt 6.4 offers no AT-SPI
// selection interface, in which Orca 43 looks for a drop-down list's value: the value goes unsaid
// on focus and when Up or Down changes it. Seen with Qt 6.4.2; the gate stops at the versions where
// it was seen, to be widened once a newer Qt is checked.
bool QtLacksReaderText() {
    return RunningQtBefore(6, 5);
}

QAccessibleInterface* ScreenReaderFactory(const QString& className, QObject* object) {
    if (!object || !object->isWidgetType())
        return nullptr;
    if (className == QLatin1StringView("QLineEdit")) {
        auto* const edit = static_cast<QLineEdit*>(object);
        QObject* const spinner = SpinnerOf(*edit);
        if (!spinner && !QtLacksReaderText())
            return nullptr;
        FollowFocusSelection(*edit);
        if (spinner)
            return new SpinButtonAccessible(edit, spinner);
        return new LineEditAccessible(edit);
    }
    if (className == QLatin1StringView("QComboBox") && QtLacksReaderText()) {
        auto* const combo = static_cast<QComboBox*>(object);
        // An editable list has an edit of its own, which Qt's interface offers.
        if (combo->isEditable())
            return nullptr;
        FollowComboBoxSteps(*combo);
        return new ComboBoxAccessible(combo);
    }
    return nullptr;
}

} // namespace

void InstallScreenReaderSupport() {
    static const bool installed = (QAccessible::installFactory(&ScreenReaderFactory), true);
    (void)installed;
    if (QtLacksReaderText())
        TellFocusFirst();
}

} // namespace vecernice
