// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/infooalarmu.h"

#include "platform/session_platform.h"
#include "ui_infooalarmu.h"
#include "windows/window_look.h"

#include <QApplication>
#include <QGuiApplication>
#include <QStyle>

namespace vecernice {

TForm5::TForm5(QWidget* parent)
    : QWidget(parent, Qt::Window)
    , ui(std::make_unique<Ui::TForm5>()) {
    // The font first: controls made with it lay out their text once.
    UseDesignFont(this);
    ui->setupUi(this);
    ui->BitBtn1->setIcon(PngIcon(QStringLiteral(":/glyphs/close.png")));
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
    // The one window without a fixed size: a tiling compositor would fill the
    // screen with it. A dialog's type tells it to float the window at its size.
    if (OnWaylandSession())
        setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                       Qt::WindowCloseButtonHint);
    // A native Wayland window has no type; a fixed size floats it all the same.
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        setFixedSize(size());
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TForm5::BitBtn1Click);
}

TForm5::~TForm5() = default;

namespace {

void ShowText(QLineEdit* edit, const QString& text) {
    // A line edit lays its text out again even for the same text; every tick
    // writes both fields.
    if (edit->text() == text)
        return;
    edit->setText(text);
    edit->setCursorPosition(0);
}

} // namespace

// Hidden, the window only keeps the texts: laying them out every tick was
// most of what an idle tick cost. showEvent puts them in the fields.
void TForm5::SetRemaining(const QString& text) {
    remaining_ = text;
    if (isVisible())
        ShowText(ui->Edit1, remaining_);
}

void TForm5::SetEvent(const QString& text) {
    event_ = text;
    if (isVisible())
        ShowText(ui->Edit2, event_);
}

void TForm5::showEvent(QShowEvent* event) {
    ShowText(ui->Edit1, remaining_);
    ShowText(ui->Edit2, event_);
    QWidget::showEvent(event);
}

void TForm5::ShowInFront() {
    // Opens with "Zavřít" focused, so that Space or Enter closes it; an open
    // window keeps its focus.
    if (!isVisible())
        ui->BitBtn1->setFocus();
    BringToFront(this);
}

void TForm5::BitBtn1Click() {
    close();
}

} // namespace vecernice
