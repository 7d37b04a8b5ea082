// SPDX-License-Identifier: GPL-3.0-or-later
#include "vecernice.h"

#include "ui_vecernice.h"

#include "app/text.h"

#include "calendar/clock_line.h"
#include "calendar/name_day.h"
#include "common/datetime.h"

#include "platform/window_state_order.h"
#include "windows/window_look.h"

#include <QCloseEvent>
#include <QDesktopServices>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <filesystem>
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
    , programFolder_(std::move(programFolder))
    , clockTimer_(new QTimer(this)) {
    // The font first: controls made with it lay out their text once.
    SetupFonts();
    ui->setupUi(this);
    ui->Label1->setFont(vecernice::DesignFont(12));
    setFixedSize(515, 345);
    SetupPictures();
    SetupEditor();
    StoreDateSeparator();

    // FormCreate
    DrawClockLine();
    ui->BitBtn2->setProperty(TagProperty, FirstShowTag);

    connect(ui->BitBtn1, &QPushButton::clicked, this, &TForm1::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &TForm1::BitBtn2Click);
    connect(ui->BitBtn3, &QPushButton::clicked, this, &TForm1::BitBtn3Click);

    // The clock display keeps itself: it runs only while the window is shown.
    clockTimer_->setObjectName(QStringLiteral("clockTimer"));
    clockTimer_->setSingleShot(true);
    clockTimer_->setTimerType(Qt::PreciseTimer);
    connect(clockTimer_, &QTimer::timeout, this, &TForm1::UpdateClockLine);
}

TForm1::~TForm1() = default;

void TForm1::SetupFonts() {
    vecernice::UseDesignFont(this);
}

void TForm1::StoreDateSeparator() {
    // The character in front of the year of today's short date ("d.M.yyyy").
    ui->e->setText(Q(vecernice::DateText(clock_.Now())));
    ui->e->setSelection(static_cast<int>(ui->e->text().size()) - 5, 1);
    ui->e->setText(ui->e->selectedText());
}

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
    // Laying out texts that nobody sees would only wake the program up.
    if (!event->spontaneous())
        clockTimer_->stop();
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
        LoadNames();
        // The minimise and restore handlers follow the window from here on.
        auto* const stateOrder = new vecernice::WindowStateOrder(this);
        connect(stateOrder, &vecernice::WindowStateOrder::minimised, this, &TForm1::minimised);
        connect(stateOrder, &vecernice::WindowStateOrder::restored, this, &TForm1::restored);
        ui->BitBtn2->setProperty(TagProperty, 0);
    }
    ui->Edit1->setFocus(Qt::OtherFocusReason);
}

void TForm1::FillEditorWithNow() {
    const vecernice::TDateTime now = clock_.Now();
    const auto date = vecernice::DecodeDate(now);
    const auto time = vecernice::DecodeTime(now);
    const auto twoDigits = [](int value) {
        return QStringLiteral("%1").arg(value, 2, 10, QChar('0'));
    };
    ui->Edit1->setText(QString::number(time.hour));
    ui->Edit2->setText(twoDigits(time.minute));
    ui->Edit3->setText(twoDigits(time.second));
    ui->Edit4->setText(QString::number(date.day));
    ui->Edit5->setText(QString::number(date.month));
    ui->Edit6->setText(QString::number(date.year));
}

void TForm1::LoadNames() {
    const auto names =
        vecernice::LoadNameList(std::filesystem::path(programFolder_) / vecernice::NamesFileName);
    if (!names) {
        SetBannerText(Q(std::string(vecernice::NamesFileMissingText)));
        return;
    }
    ListBox1 = *names;
    namesLoaded_ = true;
    SetBannerText(Q(vecernice::NameDayBannerText(ListBox1, clock_.Now(),
                                                 vecernice::TBannerWording::bwFirstShow)));
}

void TForm1::UpdateClockLine() {
    DrawClockLine();
    UpdateNameDayBanner();
    ScheduleClockLine();
}

void TForm1::ScheduleClockLine() {
    // The line shows whole seconds. A clock that stands still (or a second
    // about to begin) is looked at again after a short while, not at once.
    constexpr long long MinimumMs = 20;
    const long long msIntoSecond = std::llround(clock_.Now() * vecernice::MSecsPerDay) % 1000;
    clockTimer_->start(static_cast<int>(std::max(MinimumMs, 1000 - msIntoSecond)));
}

void TForm1::DrawClockLine() {
    const auto line = vecernice::ClockLineFor(clock_.Now());
    ui->Label1->setText(Q(line.time));
    ui->Label2->setText(Q(line.date));
}

void TForm1::UpdateNameDayBanner() {
    if (!vecernice::TickRewritesBanner(ui->Label15->text().toStdString(), namesLoaded_))
        return;
    SetBannerText(
        Q(vecernice::NameDayBannerText(ListBox1, clock_.Now(), vecernice::TBannerWording::bwTick)));
}

void TForm1::SetBannerText(const QString& text) {
    // The longest holiday texts need two lines; the group has no caption, so
    // the label may take its whole height then.
    QLabel* const label = ui->Label15;
    if (label->text() == text)
        return;
    label->setText(text);
    const bool fits = label->fontMetrics().horizontalAdvance(text) <= 251;
    label->setGeometry(fits ? QRect(8, 18, 251, 13) : QRect(8, 4, 251, 34));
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
    const QString path = Q(programFolder_) + QStringLiteral("/ReadMe.txt");
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void TForm1::SetupPictures() {
    const auto glyph = [](const char* name) {
        return vecernice::PngIcon(QStringLiteral(":/glyphs/%1.png").arg(QLatin1String(name)));
    };
    ui->BitBtn1->setIcon(glyph("activate"));
    ui->BitBtn2->setIcon(glyph("exit"));
    ui->BitBtn3->setIcon(glyph("readme"));
    ui->BitBtn4->setIcon(glyph("browse"));
    ui->BitBtn5->setIcon(glyph("browse"));
}
