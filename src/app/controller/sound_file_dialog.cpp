// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound_file_dialog.h"

#include "app/text.h"
#include "editor/sound_dialog.h"
#include "windows/program_modality.h"

#include <QFileDialog>

#include <utility>

namespace vecernice {

// Builds a dialog for picking one existing sound file, hands it to the modality and leaves the
// answer to a signal.
void SoundFileDialog::Choose(ProgramModality& modality, QWidget* parent,
                             std::function<void(const QString& path)> chosen) {
    auto* const OpenDialog1 = new QFileDialog(parent, ToQString(SoundDialogTitle));
    // Each call makes a new dialog, which deletes itself once closed; no pointer to it is kept
    // here.
    OpenDialog1->setAttribute(Qt::WA_DeleteOnClose);
    OpenDialog1->setObjectName(QStringLiteral("OpenDialog1"));
    OpenDialog1->setAcceptMode(QFileDialog::AcceptOpen);
    OpenDialog1->setFileMode(QFileDialog::ExistingFile);
    // setNameFilters takes a list, so the joined text is cut at each ";;": "A (*.a);;B (*.b)"
    // gives two filters.
    OpenDialog1->setNameFilters(
        QString::fromStdString(QtNameFilters(SoundDialogFilter)).split(QStringLiteral(";;")));
    OpenDialog1->setDefaultSuffix(ToQString(DefaultSuffix(SoundDialogDefaultExt)));
    // The connection owns the callback and lasts no longer than the dialog.
    QObject::connect(OpenDialog1, &QFileDialog::fileSelected, OpenDialog1,
                     [chosen = std::move(chosen)](const QString& path) {
                         if (!path.isEmpty())
                             chosen(path);
                     });
    modality.Open(OpenDialog1);
}

} // namespace vecernice
