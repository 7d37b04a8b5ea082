// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace vecernice {
class ProgramModality;
}

/// The sound-file dialog "Otevřít" of the two "Hledat" buttons.
namespace vecernice::SoundFileDialog {

/// Opens the dialog with the sound filter, modal to the program's other
/// windows, and returns at once; `chosen` gets the chosen file's full path
/// once the user has picked one, and is not called when the user cancels.
void Choose(ProgramModality& modality, QWidget* parent,
            std::function<void(const QString& path)> chosen);

} // namespace vecernice::SoundFileDialog
