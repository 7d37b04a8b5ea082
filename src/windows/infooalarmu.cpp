#include "windows/infooalarmu.h"

#include "ui_infooalarmu.h"
#include "windows/window_look.h"

#include <QApplication>
#include <QStyle>

namespace vecernice {

TForm5::TForm5(QWidget* parent)
    : QWidget(parent, Qt::Window)
    , ui(std::make_unique<Ui::TForm5>()) {
    ui->setupUi(this);
    UseDesignFont(this);
    // Closing a secondary window must not end a program that lives in the tray.
    setAttribute(Qt::WA_QuitOnClose, false);
    ui->Label1->adjustSize();
    ui->Label2->adjustSize();
    // The read-only fields keep the button face whatever the colour scheme.
    for (QLineEdit* edit : {ui->Edit1, ui->Edit2}) {
        QPalette palette = edit->palette();
        palette.setColor(QPalette::Base, SystemColourShade(SystemColour::ButtonFace));
        edit->setPalette(palette);
    }
    move(502, 253);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TForm5::BitBtn1Click);
}

TForm5::~TForm5() = default;

void TForm5::SetRemaining(const QString& text) {
    // A line edit lays its text out again even for the same text; every tick
    // writes both fields.
    if (ui->Edit1->text() == text)
        return;
    ui->Edit1->setText(text);
    ui->Edit1->setCursorPosition(0);
}

void TForm5::SetEvent(const QString& text) {
    if (ui->Edit2->text() == text)
        return;
    ui->Edit2->setText(text);
    ui->Edit2->setCursorPosition(0);
}

QString TForm5::Remaining() const {
    return ui->Edit1->text();
}

QString TForm5::Event() const {
    return ui->Edit2->text();
}

void TForm5::ShowInFront() {
    BringToFront(this);
}

void TForm5::BitBtn1Click() {
    close();
}

} // namespace vecernice
