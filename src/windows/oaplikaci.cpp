// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/oaplikaci.h"

#include "ui_oaplikaci.h"
#include "windows/dialog_flags.h"
#include "windows/window_look.h"

#include <QShowEvent>

namespace vecernice {

TForm4::TForm4(QWidget* parent)
    : QDialog(parent, DialogFrameFlags)
    , ui(std::make_unique<Ui::TForm4>()) {
    // The font first: controls made with it lay out their text once.
    UseDesignFont(this);
    ui->setupUi(this);
    ui->BitBtn1->setIcon(PngIcon(QStringLiteral(":/glyphs/close.png")));
    // Closing a secondary window must not end a program that lives in the tray.
    setAttribute(Qt::WA_QuitOnClose, false);
    setFixedSize(size());
    ui->Label1->setFont(DesignFont(19, true));
    ui->Label2->setFont(DesignFont(13));
    ui->Label6->setFont(DesignFont(13));
    for (QLabel* label : {ui->Label1, ui->Label2}) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, Qt::black);
        label->setPalette(palette);
    }
    for (QLabel* label : {ui->Label1, ui->Label2, ui->Label6})
        FitLabelKeepingCentre(label);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
}

TForm4::~TForm4() = default;

void TForm4::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    // Qt places a dialog without a parent above the centre, by a title bar it
    // guesses; this one belongs in the middle of the desktop.
    CentreOnScreen(this);
    ui->BitBtn1->setFocus();
}

} // namespace vecernice
