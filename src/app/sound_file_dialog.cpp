#include "sound_file_dialog.h"

#include "editor/sound_dialog.h"

#include <QFileDialog>

#include <optional>

namespace {

std::optional<QString> nextAnswer;

QString FromView(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

QString SoundFileDialog::Choose(QWidget* parent) {
    if (nextAnswer) {
        const QString answer = *nextAnswer;
        nextAnswer.reset();
        return answer;
    }
    QFileDialog OpenDialog1(parent, FromView(vecernice::SoundDialogTitle));
    OpenDialog1.setObjectName(QStringLiteral("OpenDialog1"));
    OpenDialog1.setAcceptMode(QFileDialog::AcceptOpen);
    OpenDialog1.setFileMode(QFileDialog::ExistingFile);
    OpenDialog1.setNameFilters(
        QString::fromStdString(vecernice::QtNameFilters(vecernice::SoundDialogFilter))
            .split(QStringLiteral(";;")));
    OpenDialog1.setDefaultSuffix(
        FromView(vecernice::DefaultSuffix(vecernice::SoundDialogDefaultExt)));
    if (OpenDialog1.exec() != QDialog::Accepted || OpenDialog1.selectedFiles().isEmpty())
        return {};
    return OpenDialog1.selectedFiles().constFirst();
}

void SoundFileDialog::SetNextAnswer(const QString& path) {
    nextAnswer = path;
}
