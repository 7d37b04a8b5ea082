// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/accessibility/combo_box_accessible.h"

#include <QAbstractItemView>
#include <QComboBox>

#include <algorithm>

namespace vecernice {

ComboBoxAccessible::ComboBoxAccessible(QComboBox* combo)
    : QAccessibleWidget(combo, QAccessible::ComboBox) {}

QComboBox* ComboBoxAccessible::comboBox() const {
    return static_cast<QComboBox*>(widget());
}

int ComboBoxAccessible::childCount() const {
    return 1;
}

QAccessibleInterface* ComboBoxAccessible::child(int index) const {
    return index == 0 ? QAccessible::queryAccessibleInterface(comboBox()->view()) : nullptr;
}

int ComboBoxAccessible::indexOfChild(const QAccessibleInterface* child) const {
    return child && child->object() == comboBox()->view() ? 0 : -1;
}

QString ComboBoxAccessible::text(QAccessible::Text t) const {
    // Named by the shown item, as on this platform a list's label names it
    // through the label relation.
    if (t == QAccessible::Name || t == QAccessible::Value)
        return comboBox()->currentText();
    return QAccessibleWidget::text(t);
}

QAccessible::State ComboBoxAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    state.expandable = true;
    const bool open = comboBox()->view()->isVisible();
    state.expanded = open;
    state.collapsed = !open;
    return state;
}

void* ComboBoxAccessible::interface_cast(QAccessible::InterfaceType t) {
    if (t == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
}

QStringList ComboBoxAccessible::actionNames() const {
    return {QAccessibleActionInterface::showMenuAction(),
            QAccessibleActionInterface::pressAction()};
}

void ComboBoxAccessible::doAction(const QString& actionName) {
    if (actionName != QAccessibleActionInterface::showMenuAction() &&
        actionName != QAccessibleActionInterface::pressAction())
        return;
    if (comboBox()->view()->isVisible())
        comboBox()->hidePopup();
    else
        comboBox()->showPopup();
}

QStringList ComboBoxAccessible::keyBindingsForAction(const QString& /*actionName*/) const {
    return {};
}

void ComboBoxAccessible::selection(int /*selectionIndex*/, int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = 0;
}

int ComboBoxAccessible::selectionCount() const {
    return 0;
}

void ComboBoxAccessible::addSelection(int /*startOffset*/, int /*endOffset*/) {}

void ComboBoxAccessible::removeSelection(int /*selectionIndex*/) {}

void ComboBoxAccessible::setSelection(int /*selectionIndex*/, int /*startOffset*/,
                                      int /*endOffset*/) {}

int ComboBoxAccessible::cursorPosition() const {
    return 0;
}

void ComboBoxAccessible::setCursorPosition(int /*position*/) {}

QString ComboBoxAccessible::text(int startOffset, int endOffset) const {
    const QString shown = comboBox()->currentText();
    startOffset = std::clamp(startOffset, 0, int(shown.size()));
    endOffset =
        endOffset < 0 ? int(shown.size()) : std::clamp(endOffset, startOffset, int(shown.size()));
    return shown.mid(startOffset, endOffset - startOffset);
}

int ComboBoxAccessible::characterCount() const {
    return int(comboBox()->currentText().size());
}

QRect ComboBoxAccessible::characterRect(int /*offset*/) const {
    return QRect();
}

int ComboBoxAccessible::offsetAtPoint(const QPoint& /*point*/) const {
    return -1;
}

void ComboBoxAccessible::scrollToSubstring(int /*startIndex*/, int /*endIndex*/) {}

QString ComboBoxAccessible::attributes(int offset, int* startOffset, int* endOffset) const {
    *startOffset = 0;
    *endOffset = std::max(characterCount(), offset + 1);
    return QString();
}

void FollowComboBoxSteps(QComboBox& combo) {
    const char* const following = "vecernice_follows_steps";
    if (combo.property(following).toBool())
        return;
    combo.setProperty(following, true);
    QObject::connect(&combo, &QComboBox::currentIndexChanged, &combo, [&combo](int index) {
        if (!QAccessible::isActive() || !combo.hasFocus() || combo.view()->isVisible())
            return;
        QAccessibleInterface* const list = QAccessible::queryAccessibleInterface(combo.view());
        QAccessibleInterface* const item = list ? list->child(index) : nullptr;
        if (!item)
            return;
        QAccessibleEvent focus(item, QAccessible::Focus);
        QAccessible::updateAccessibility(&focus);
    });
}

} // namespace vecernice
