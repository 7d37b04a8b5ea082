// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/message_box.h"

#include "windows/program_modality.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>

#include <utility>

namespace vecernice::MessageBox {

namespace {

// Room the window manager's title bar takes besides the caption, which it
// centres: the window icon on one side, three buttons on the other.
constexpr int TitleBarExtras = 150;

/// A short text under a long caption made a box so narrow that the window
/// manager cut the caption ("Zruš… rmu"). A spacer across the box's layout
/// keeps it wide enough; the text keeps its own size and wrapping.
void KeepCaptionVisible(QMessageBox& box) {
    auto* const layout = qobject_cast<QGridLayout*>(box.layout());
    if (!layout)
        return;
    QFont titleFont = box.font();
    titleFont.setBold(true);
    const QMargins margins = layout->contentsMargins();
    const int wanted = QFontMetrics(titleFont).horizontalAdvance(box.windowTitle()) +
                       TitleBarExtras - margins.left() - margins.right();
    layout->addItem(new QSpacerItem(wanted, 0, QSizePolicy::Minimum, QSizePolicy::Minimum),
                    layout->rowCount(), 0, 1, layout->columnCount());
}

QMessageBox* Open(ProgramModality& modality, QWidget* parent, QMessageBox::Icon icon,
                  const QString& text, const QString& caption,
                  std::function<void(bool yes)> closed) {
    const bool question = icon == QMessageBox::Question;
    auto* const box =
        new QMessageBox(icon, caption, text,
                        question ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok, parent);
    box->setAttribute(Qt::WA_DeleteOnClose);
    // Texts carry file paths and the user's messages: "<b>" in a file name is
    // part of the name.
    box->setTextFormat(Qt::PlainText);
    box->setDefaultButton(question ? QMessageBox::Yes : QMessageBox::Ok);
    KeepCaptionVisible(*box);
    QObject::connect(box, &QDialog::finished, box, [box, closed = std::move(closed)] {
        const bool yes = box->clickedButton() == box->button(QMessageBox::Yes);
        if (closed)
            closed(yes);
    });
    modality.Open(box);
    return box;
}

std::function<void(bool)> Ignoring(std::function<void()> dismissed) {
    if (!dismissed)
        return {};
    return [dismissed = std::move(dismissed)](bool) { dismissed(); };
}

} // namespace

QMessageBox* Warning(ProgramModality& modality, QWidget* parent, const QString& text,
                     const QString& caption, std::function<void()> dismissed) {
    return Open(modality, parent, QMessageBox::Warning, text, caption,
                Ignoring(std::move(dismissed)));
}

QMessageBox* Question(ProgramModality& modality, QWidget* parent, const QString& text,
                      const QString& caption, std::function<void(bool yes)> answered) {
    return Open(modality, parent, QMessageBox::Question, text, caption, std::move(answered));
}

QMessageBox* Information(ProgramModality& modality, QWidget* parent, const QString& text,
                         const QString& caption, std::function<void()> dismissed) {
    return Open(modality, parent, QMessageBox::Information, text, caption,
                Ignoring(std::move(dismissed)));
}

QMessageBox* Error(ProgramModality& modality, QWidget* parent, const QString& text,
                   std::function<void()> dismissed) {
    return Open(modality, parent, QMessageBox::Critical, text,
                QApplication::applicationDisplayName(), Ignoring(std::move(dismissed)));
}

} // namespace vecernice::MessageBox
