#pragma once

#include <QString>

class QWidget;

/// The sound-file dialog "Otevřít" of the two "Hledat" buttons, as a seam that
/// a test can answer in advance.
namespace SoundFileDialog {

/// Shows the modal open dialog with the sound filter; the chosen file's full
/// path, or the empty text when the user cancels. Returns an answer set with
/// SetNextAnswer at once instead, without showing anything.
[[nodiscard]] QString Choose(QWidget* parent);

/// The answer the next Choose gives without showing the dialog (empty: cancel).
void SetNextAnswer(const QString& path);

} // namespace SoundFileDialog
