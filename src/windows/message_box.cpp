#include "windows/message_box.h"

#include "windows/program_modality.h"

#include <QApplication>
#include <QMessageBox>

#include <utility>

namespace vecernice::MessageBox {

namespace {

QMessageBox* Open(QWidget* parent, QMessageBox::Icon icon, const QString& text,
                  const QString& caption, std::function<void(bool yes)> closed) {
    const bool question = icon == QMessageBox::Question;
    auto* const box =
        new QMessageBox(icon, caption, text,
                        question ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok, parent);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setDefaultButton(question ? QMessageBox::Yes : QMessageBox::Ok);
    QObject::connect(box, &QDialog::finished, box, [box, closed = std::move(closed)] {
        const bool yes = box->clickedButton() == box->button(QMessageBox::Yes);
        if (closed)
            closed(yes);
    });
    OpenModal(box);
    return box;
}

std::function<void(bool)> Ignoring(std::function<void()> dismissed) {
    if (!dismissed)
        return {};
    return [dismissed = std::move(dismissed)](bool) { dismissed(); };
}

} // namespace

QMessageBox* Warning(QWidget* parent, const QString& text, const QString& caption,
                     std::function<void()> dismissed) {
    return Open(parent, QMessageBox::Warning, text, caption, Ignoring(std::move(dismissed)));
}

QMessageBox* Question(QWidget* parent, const QString& text, const QString& caption,
                      std::function<void(bool yes)> answered) {
    return Open(parent, QMessageBox::Question, text, caption, std::move(answered));
}

QMessageBox* Information(QWidget* parent, const QString& text, const QString& caption,
                         std::function<void()> dismissed) {
    return Open(parent, QMessageBox::Information, text, caption, Ignoring(std::move(dismissed)));
}

QMessageBox* Error(QWidget* parent, const QString& text, std::function<void()> dismissed) {
    return Open(parent, QMessageBox::Critical, text, QApplication::applicationDisplayName(),
                Ignoring(std::move(dismissed)));
}

} // namespace vecernice::MessageBox
