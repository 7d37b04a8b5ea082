// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/accessibility/focus_first.h"

#include <QAccessible>
#include <QPointer>
#include <QWidget>

namespace vecernice {

namespace {

// WORKAROUND: Qt 6.4 tells a widget's focus only after the widget has taken
// it, and an edit moves its caret and selects its text as it takes it: Orca
// 43 follows the caret news to the edit without a word and then reads
// nothing for the focus, which it already has. An edit that loses the focus
// unselects its text before the next widget's focus is told ("Text
// unselected"). Seen with Qt 6.4.2.
//
// Qt calls one plain function for every event; what it needs to know, the
// object whose focus was told last, is kept beside it.
QPointer<QObject> toldFocus;

void Forward(QAccessibleEvent* event);

void KeepTextNewsBehindFocus(QAccessibleEvent* event) {
    switch (event->type()) {
    case QAccessible::Focus:
        toldFocus = event->object();
        break;
    case QAccessible::TextCaretMoved:
    case QAccessible::TextSelectionChanged:
        if (QObject* source = event->object();
            source && source->isWidgetType() &&
            (source != toldFocus || !static_cast<QWidget*>(source)->hasFocus()))
            return;
        break;
    default:
        break;
    }
    Forward(event);
}

void Forward(QAccessibleEvent* event) {
    // With no handler, Qt hands the event to the desktop's accessibility bus.
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(&KeepTextNewsBehindFocus);
}

} // namespace

void TellFocusFirst() {
    static const bool installed =
        (QAccessible::installUpdateHandler(&KeepTextNewsBehindFocus), true);
    (void)installed;
}

} // namespace vecernice
