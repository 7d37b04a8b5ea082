// SPDX-License-Identifier: GPL-3.0-or-later
#include "vecernice.h"

#include "ui_vecernice.h"

#include "app/clock_display.h"
#include "app/text.h"

#include "editor/now_texts.h"
#include "platform/accessibility/screen_reader_support.h"
#include "platform/window_state_order.h"
#include "windows/window_look.h"

#include <QCloseEvent>
#include <QDesktopServices>
#include <QUrl>

#include <utility>

namespace {

// The tag of "Konec" that marks the first-show work as still to be done.
constexpr int FirstShowTag = 2;
const char* const TagProperty = "Tag";

} // namespace

TForm1::TForm1(const vecernice::Clock& clock, std::string programFolder, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint)
    , ui(std::make_unique<Ui::TForm1>())
    , clock_(clock)
    , programFolder_(std::move(programFolder)) {
    // Before any control is made: a reader asks for each one only once.
    vecernice::InstallScreenReaderSupport();
    // The font first: controls made with it lay out their text once.
    vecernice::UseDesignFont(this);
    ui->setupUi(this);
    ui->Label1->setFont(vecernice::DesignFont(12));
    setFixedSize(515, 345);
    clockDisplay_ =
        new vecernice::ClockDisplay(clock, ui->Label1, ui->Label2, ui->Label15, ListBox1, this);
    ui->BitBtn1->setIcon(vecernice::GlyphIcon("activate"));
    ui->BitBtn2->setIcon(vecernice::GlyphIcon("exit"));
    ui->BitBtn3->setIcon(vecernice::GlyphIcon("readme"));
    ui->BitBtn4->setIcon(vecernice::GlyphIcon("browse"));
    ui->BitBtn5->setIcon(vecernice::GlyphIcon("browse"));
    SetupEditor();
    ui->e->setText(vecernice::ToQString(vecernice::DateSeparator(clock_.Now())));

    // FormCreate
    clockDisplay_->DrawClockLine();
    ui->BitBtn2->setProperty(TagProperty, FirstShowTag);

    connect(ui->BitBtn1, &QPushButton::clicked, this, &TForm1::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &TForm1::BitBtn2Click);
    connect(ui->BitBtn3, &QPushButton::clicked, this, &TForm1::BitBtn3Click);

    // The clock display keeps itself: it runs only while the window is shown.
    connect(clockDisplay_, &vecernice::ClockDisplay::secondBegins, this, &TForm1::UpdateClockLine);
}

TForm1::~TForm1() = default;

bool TForm1::FirstShowPending() const {
    return ui->BitBtn2->property(TagProperty).toInt() == FirstShowTag;
}

void TForm1::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // What the clock left alone while the window was hidden.
    UpdateClockLine();
    if (!event->spontaneous())
        FormShow();
}

void TForm1::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    if (!event->spontaneous())
        clockDisplay_->Stop();
}

void TForm1::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    if (!firstPaintReported_) {
        firstPaintReported_ = true;
        Q_EMIT firstPainted();
    }
}

void TForm1::FormShow() {
    if (FirstShowPending()) {
        // The saved alarm and the colour scheme, which selects its list item.
        Q_EMIT firstShowing();
        FillEditorWithNow();
        clockDisplay_->LoadNames(programFolder_);
        // The minimise and restore handlers follow the window from here on.
        auto* const stateOrder = new vecernice::WindowStateOrder(this);
        connect(stateOrder, &vecernice::WindowStateOrder::minimised, this, &TForm1::minimised);
        connect(stateOrder, &vecernice::WindowStateOrder::restored, this, &TForm1::restored);
        ui->BitBtn2->setProperty(TagProperty, 0);
    }
    ui->Edit1->setFocus(Qt::OtherFocusReason);
}

void TForm1::FillEditorWithNow() {
    const auto texts = vecernice::EditorTextsForNow(clock_.Now());
    QLineEdit* const edits[] = {ui->Edit1, ui->Edit2, ui->Edit3, ui->Edit4, ui->Edit5, ui->Edit6};
    for (std::size_t i = 0; i < texts.size(); ++i)
        edits[i]->setText(vecernice::ToQString(texts[i]));
}

void TForm1::UpdateClockLine() {
    clockDisplay_->Update();
}

bool TForm1::FormCloseQuery() {
    FormClose();
    return true;
}

void TForm1::closeEvent(QCloseEvent* event) {
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    // The close event itself runs the close handling once more; both write the
    // same data.
    FormClose();
    event->accept();
    Q_EMIT closed();
}

void TForm1::FormClose() {
    Q_EMIT saveRequested();
}

void TForm1::BitBtn2Click() {
    Q_EMIT exitRequested();
}

void TForm1::BitBtn3Click() {
    const QString path = vecernice::ToQString(programFolder_) + QStringLiteral("/ReadMe.txt");
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}
