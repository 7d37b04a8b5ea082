// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/zprava.h"

#include "ui_zprava.h"
#include "windows/dialog_flags.h"
#include "windows/window_look.h"

#include <QCloseEvent>

namespace vecernice {

TForm3::TForm3(QWidget* parent)
    : QWidget(parent, DialogFrameFlags)
    , ui(std::make_unique<Ui::TForm3>()) {
    // The font first: controls made with it lay out their text once.
    UseDesignFont(this);
    ui->setupUi(this);
    ui->BitBtn1->setIcon(PngIcon(QStringLiteral(":/glyphs/ok.png")));
    // Closing a secondary window must not end a program that lives in the tray.
    setAttribute(Qt::WA_QuitOnClose, false);
    setFixedSize(size());
    ui->Memo1->setWordWrapMode(QTextOption::WordWrap);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TForm3::BitBtn1Click);
}

TForm3::~TForm3() = default;

void TForm3::ShowMessage(const QString& text) {
    ui->Memo1->setPlainText(text);
    // A screen reader reads the window's description as the window comes:
    // the window is there for its message.
    setAccessibleDescription(text);
    if (!isVisible()) {
        CentreOnScreen(this);
        ui->BitBtn1->setFocus();
    }
    show();
    raise();
    activateWindow();
}

void TForm3::BitBtn1Click() {
    close();
}

void TForm3::closeEvent(QCloseEvent* event) {
    Q_EMIT closing();
    // Hidden, never destroyed: the window lives as long as the program.
    event->accept();
}

} // namespace vecernice
