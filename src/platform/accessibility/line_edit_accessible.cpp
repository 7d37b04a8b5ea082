// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/accessibility/line_edit_accessible.h"

#include "platform/accessibility/focus_selection.h"

#include <QFontMetrics>
#include <QLineEdit>

#include <algorithm>

namespace vecernice {

LineEditAccessible::LineEditAccessible(QLineEdit* edit, QAccessible::Role role)
    : QAccessibleWidget(edit, role) {}

QLineEdit* LineEditAccessible::lineEdit() const {
    return static_cast<QLineEdit*>(widget());
}

QString LineEditAccessible::shownText() const {
    return lineEdit()->echoMode() == QLineEdit::Normal ? lineEdit()->text()
                                                       : lineEdit()->displayText();
}

QAccessible::State LineEditAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    state.editable = true;
    state.readOnly = lineEdit()->isReadOnly();
    state.passwordEdit = lineEdit()->echoMode() != QLineEdit::Normal;
    state.selectableText = true;
    return state;
}

QString LineEditAccessible::text(QAccessible::Text t) const {
    if (t == QAccessible::Value)
        return shownText();
    return QAccessibleWidget::text(t);
}

void LineEditAccessible::setText(QAccessible::Text t, const QString& text) {
    if (t == QAccessible::Value && !lineEdit()->isReadOnly())
        lineEdit()->setText(text);
    else
        QAccessibleWidget::setText(t, text);
}

void* LineEditAccessible::interface_cast(QAccessible::InterfaceType t) {
    if (t == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    if (t == QAccessible::EditableTextInterface)
        return static_cast<QAccessibleEditableTextInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
}

bool LineEditAccessible::userSelected() const {
    // What a Tab into the field selected is no news to a reader: the field
    // is read whole as it takes the focus.
    return lineEdit()->hasSelectedText() && !SelectedByFocus(*lineEdit());
}

void LineEditAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = 0;
    if (selectionIndex != 0 || !userSelected())
        return;
    *startOffset = lineEdit()->selectionStart();
    *endOffset = lineEdit()->selectionEnd();
}

int LineEditAccessible::selectionCount() const {
    return userSelected() ? 1 : 0;
}

void LineEditAccessible::addSelection(int startOffset, int endOffset) {
    setSelection(0, startOffset, endOffset);
}

void LineEditAccessible::removeSelection(int selectionIndex) {
    if (selectionIndex == 0)
        lineEdit()->deselect();
}

void LineEditAccessible::setSelection(int selectionIndex, int startOffset, int endOffset) {
    if (selectionIndex == 0)
        lineEdit()->setSelection(startOffset, endOffset - startOffset);
}

int LineEditAccessible::cursorPosition() const {
    return lineEdit()->cursorPosition();
}

void LineEditAccessible::setCursorPosition(int position) {
    lineEdit()->setCursorPosition(position);
}

QString LineEditAccessible::text(int startOffset, int endOffset) const {
    const QString shown = shownText();
    startOffset = std::clamp(startOffset, 0, int(shown.size()));
    endOffset =
        endOffset < 0 ? int(shown.size()) : std::clamp(endOffset, startOffset, int(shown.size()));
    return shown.mid(startOffset, endOffset - startOffset);
}

namespace {

// One line: the line, the paragraph and the sentence at any offset are the
// whole text, with no text before or after them.
bool WholeLine(QAccessible::TextBoundaryType boundaryType) {
    return boundaryType == QAccessible::LineBoundary ||
           boundaryType == QAccessible::ParagraphBoundary ||
           boundaryType == QAccessible::NoBoundary;
}

} // namespace

QString LineEditAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                             int* startOffset, int* endOffset) const {
    if (WholeLine(boundaryType)) {
        *startOffset = *endOffset = -1;
        return QString();
    }
    return QAccessibleTextInterface::textBeforeOffset(offset, boundaryType, startOffset, endOffset);
}

QString LineEditAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                            int* startOffset, int* endOffset) const {
    if (WholeLine(boundaryType)) {
        *startOffset = *endOffset = -1;
        return QString();
    }
    return QAccessibleTextInterface::textAfterOffset(offset, boundaryType, startOffset, endOffset);
}

QString LineEditAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                         int* startOffset, int* endOffset) const {
    if (WholeLine(boundaryType)) {
        const QString shown = shownText();
        *startOffset = 0;
        *endOffset = int(shown.size());
        return shown;
    }
    return QAccessibleTextInterface::textAtOffset(offset, boundaryType, startOffset, endOffset);
}

int LineEditAccessible::characterCount() const {
    return int(shownText().size());
}

QRect LineEditAccessible::characterRect(int offset) const {
    const QString shown = shownText();
    if (offset < 0 || offset >= shown.size())
        return QRect();
    // The text starts at the left of the contents, less what is scrolled out
    // of sight at the caret; near enough for a reader's pointer.
    const QFontMetrics metrics(lineEdit()->font());
    const QRect contents = lineEdit()->contentsRect().marginsRemoved(lineEdit()->textMargins());
    const int x = contents.left() + metrics.horizontalAdvance(shown.left(offset));
    const QRect character(x, contents.top() + (contents.height() - metrics.height()) / 2,
                          metrics.horizontalAdvance(shown.at(offset)), metrics.height());
    return QRect(lineEdit()->mapToGlobal(character.topLeft()), character.size());
}

int LineEditAccessible::offsetAtPoint(const QPoint& point) const {
    const QPoint local = lineEdit()->mapFromGlobal(point);
    if (!lineEdit()->rect().contains(local))
        return -1;
    return lineEdit()->cursorPositionAt(local);
}

void LineEditAccessible::scrollToSubstring(int startIndex, int /*endIndex*/) {
    lineEdit()->setCursorPosition(startIndex);
}

QString LineEditAccessible::attributes(int offset, int* startOffset, int* endOffset) const {
    // No attributes: one run over the whole text, which holds the offset.
    *startOffset = 0;
    *endOffset = std::max(int(shownText().size()), offset + 1);
    return QString();
}

void LineEditAccessible::deleteText(int startOffset, int endOffset) {
    replaceText(startOffset, endOffset, QString());
}

void LineEditAccessible::insertText(int offset, const QString& text) {
    replaceText(offset, offset, text);
}

void LineEditAccessible::replaceText(int startOffset, int endOffset, const QString& text) {
    if (lineEdit()->isReadOnly())
        return;
    QString changed = lineEdit()->text();
    startOffset = std::clamp(startOffset, 0, int(changed.size()));
    endOffset = endOffset < 0 ? int(changed.size())
                              : std::clamp(endOffset, startOffset, int(changed.size()));
    changed.replace(startOffset, endOffset - startOffset, text);
    lineEdit()->setText(changed);
}

} // namespace vecernice
