// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "support/modal_window.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QStringList>

namespace vecernice::testing {

/// The program's message box that takes the input now, or null.
inline QMessageBox* OpenBox() {
    return qobject_cast<QMessageBox*>(ModalWindow());
}

/// "caption: text" of a box.
inline QString Describe(const QMessageBox& box) {
    return box.windowTitle() + QStringLiteral(": ") + box.text();
}

/// Presses `button` on the open box and returns what it showed; fails the
/// running test when no box with that button is open.
inline QString Answer(QMessageBox::StandardButton button) {
    QMessageBox* const box = OpenBox();
    if (!box || !box->button(button))
        return QStringLiteral("<no box to answer>");
    const QString shown = Describe(*box);
    box->button(button)->click();
    return shown;
}

/// Closes every open box in turn, each with OK or No, including boxes that
/// closing one of them opens, and returns what they showed, joined by " | ".
inline QString DismissBoxes() {
    QStringList shown;
    while (QMessageBox* const box = OpenBox())
        shown << Answer(box->button(QMessageBox::Ok) ? QMessageBox::Ok : QMessageBox::No);
    return shown.join(QStringLiteral(" | "));
}

} // namespace vecernice::testing
