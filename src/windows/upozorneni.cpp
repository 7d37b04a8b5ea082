// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/upozorneni.h"

#include "ui_upozorneni.h"

#include "alarm/spoken.h"
#include "alarm/warning_layout.h"
#include "windows/dialog_flags.h"
#include "windows/window_look.h"

#include <QCloseEvent>
#include <QHideEvent>
#include <QKeyEvent>

#include <utility>

namespace vecernice {

TForm2::TForm2(QWidget* parent)
    : QDialog(parent, DialogFrameFlags)
    , ui(std::make_unique<Ui::TForm2>()) {
    // The font first: controls made with it lay out their text once.
    UseDesignFont(this);
    ui->setupUi(this);
    ui->BitBtn1->setIcon(PngIcon(QStringLiteral(":/glyphs/ok.png")));
    ui->BitBtn2->setIcon(PngIcon(QStringLiteral(":/glyphs/cancel.png")));
    // Closing a secondary window must not end a program that lives in the tray.
    setAttribute(Qt::WA_QuitOnClose, false);
    setFixedSize(size());
    ui->Label1->adjustSize();
    ui->Label2->adjustSize();
    TellSpokenLine();

    connect(ui->BitBtn1, &QPushButton::clicked, this, &TForm2::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &TForm2::BitBtn2Click);
}

TForm2::~TForm2() = default;

void TForm2::SetCountdown(const QString& text) {
    // Sizing the label lays its text out: only for a new text, as this comes
    // with every tick.
    if (ui->Label2->text() == text)
        return;
    ui->Label2->setText(text);
    ui->Label2->adjustSize();
    TellSpokenLine();
}

void TForm2::TellSpokenLine() {
    // A screen reader reads the line with the countdown where it stands; the
    // countdown's own label is too short for a reader to read it with the
    // dialog's text.
    ui->Label1->setAccessibleName(QString::fromStdString(
        SpokenWarningLine(ui->Label1->text().toStdString(), ui->Label2->text().toStdString())));
}

void TForm2::SetWarningLine(const std::optional<QString>& line) {
    if (line) {
        ui->Label1->setText(*line);
        ui->Label1->adjustSize();
        TellSpokenLine();
        // The countdown stands over the run of blanks, one blank in; the run
        // starts wherever this font puts it.
        const auto blanks = line->indexOf(QLatin1String("  "));
        if (blanks >= 0) {
            const int offset = ui->Label1->fontMetrics().horizontalAdvance(line->left(blanks + 1));
            ui->Label2->move(ui->Label1->x() + offset, ui->Label2->y());
        }
    }
    const WarningDialogLayout layout = WarningDialogLayoutFor(ui->Label1->width());
    ui->Label5->resize(layout.Label5Width, ui->Label5->height());
    setFixedWidth(layout.DialogWidth);
    ui->BitBtn1->move(layout.BitBtn1Left, ui->BitBtn1->y());
    ui->BitBtn2->move(layout.BitBtn2Left, ui->BitBtn2->y());
    CentreOnScreen(this);
}

void TForm2::BitBtn1Click() {
    done(QDialog::Accepted);
}

void TForm2::BitBtn2Click() {
    // The dialog stays under the question and closes once it is answered.
    cancelAsked_ = true;
    Q_EMIT cancelRequested();
}

void TForm2::CancelAnswered() {
    if (!std::exchange(cancelAsked_, false) || !isVisible())
        return;
    done(AbortResult);
}

void TForm2::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    ui->BitBtn1->setFocus();
    Q_EMIT showing();
}

void TForm2::hideEvent(QHideEvent* event) {
    QDialog::hideEvent(event);
    // A question still open no longer belongs to a shown dialog: the next
    // showing must not close on its answer.
    if (!event->spontaneous())
        cancelAsked_ = false;
}

void TForm2::keyPressEvent(QKeyEvent* event) {
    // "Zrušit" is not the cancel button: Esc does nothing here.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TForm2::closeEvent(QCloseEvent* event) {
    // The close box closes like "OK".
    if (isVisible())
        done(QDialog::Accepted);
    event->accept();
}

} // namespace vecernice
