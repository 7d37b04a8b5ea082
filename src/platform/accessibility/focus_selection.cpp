// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/accessibility/focus_selection.h"

#include <QEvent>
#include <QLatin1StringView>
#include <QLineEdit>

namespace vecernice {

namespace {

const char* const FollowerName = "vecernice_focus_selection";
const char* const SelectedProperty = "vecernice_selected_by_focus";

class FocusSelection final : public QObject {
public:
    explicit FocusSelection(QLineEdit& edit)
        : QObject(&edit) {
        setObjectName(QLatin1StringView(FollowerName));
        edit.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::FocusIn:
            watched->setProperty(SelectedProperty, true);
            break;
        case QEvent::FocusOut:
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::InputMethod:
            watched->setProperty(SelectedProperty, false);
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void FollowFocusSelection(QLineEdit& edit) {
    if (!edit.findChild<QObject*>(QLatin1StringView(FollowerName), Qt::FindDirectChildrenOnly))
        new FocusSelection(edit);
}

bool SelectedByFocus(const QLineEdit& edit) {
    return edit.property(SelectedProperty).toBool() && edit.hasSelectedText() &&
           edit.selectedText() == edit.text();
}

} // namespace vecernice
