// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <functional>

class QMessageBox;
class QWidget;

namespace vecernice {
class ProgramModality;
}

namespace vecernice::MessageBox {

// The program's message boxes: Czech text and caption, standard icons and
// buttons, modal to the program's other windows but never to the tray. None
// of them waits: each opens through the program's modality, returns at once,
// and calls its continuation, if any, once the user has closed the box. Each
// returns the box it opened, which deletes itself once closed.

/// Warning icon and OK.
QMessageBox* Warning(ProgramModality& modality, QWidget* parent, const QString& text,
                     const QString& caption, std::function<void()> dismissed = {});
/// Question icon with Yes and No ("Ano", "Ne"); `answered` gets true only for
/// Yes (closing the box without a choice is No).
QMessageBox* Question(ProgramModality& modality, QWidget* parent, const QString& text,
                      const QString& caption, std::function<void(bool yes)> answered);
/// Information icon and OK.
QMessageBox* Information(ProgramModality& modality, QWidget* parent, const QString& text,
                         const QString& caption, std::function<void()> dismissed = {});
/// The general error box for a failure that ends a handler: error icon, OK,
/// the application's name as caption.
QMessageBox* Error(ProgramModality& modality, QWidget* parent, const QString& text,
                   std::function<void()> dismissed = {});

} // namespace vecernice::MessageBox
