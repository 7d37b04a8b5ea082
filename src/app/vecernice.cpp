#include "vecernice.h"

#include "ui_vecernice.h"

#include "app/text.h"

#include "alarm/alarm_tick.h"
#include "calendar/clock_line.h"
#include "calendar/name_day.h"
#include "common/datetime.h"
#include "common/paths.h"

#include "system/alarm_sound.h"
#include "system/power_actions.h"
#include "system/warning_sound.h"
#include "windows/infooalarmu.h"
#include "windows/message_box.h"
#include "windows/oaplikaci.h"
#include "windows/tray_icon.h"
#include "windows/upozorneni.h"
#include "windows/window_look.h"
#include "windows/zprava.h"

#include <QCloseEvent>
#include <QDesktopServices>
#include <QIcon>
#include <QScreen>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>

namespace {

// The tag of "Konec" that marks the first-show work as still to be done.
constexpr int FirstShowTag = 2;
const char* const TagProperty = "Tag";
// How often the tick asks whether a notification area has come or gone.
constexpr int TicksPerTrayCheck = 4;

} // namespace

TForm1::TForm1(const vecernice::Clock& clock, vecernice::PowerBackend& power, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint)
    , ui(std::make_unique<Ui::TForm1>())
    , clock_(clock)
    , form3_([this](vecernice::TForm3& window) {
        window.SetCloseAction([this] { MediaPlayer1->StopAlarmSound(); });
        ApplySchemeColour(&window);
    })
    , form2_([this](vecernice::TForm2& window) {
        window.SetCancelAction([this] { Zruitalarm1Click(); });
        window.SetHintSource([this] { return ikona_->Hint(); });
        window.SetShowAction([this] { warningPlayer_->PlayWarningSound(); });
        ApplySchemeColour(&window);
    })
    , form4_([this](vecernice::TForm4& window) { ApplySchemeColour(&window); })
    , form5_([this](vecernice::TForm5& window) { ApplySchemeColour(&window); }) {
    // The font first: controls made with it lay out their text once.
    SetupFonts();
    ui->setupUi(this);
    ui->Label1->setFont(vecernice::DesignFont(12));
    setFixedSize(515, 345);
    SetupPictures();
    SetupEditor();
    SetupTray();
    SetupSystem(power);
    StoreDateSeparator();

    // FormCreate
    DrawClockLine();
    alarm_.AlarmTime = clock_.Now();
    ui->BitBtn2->setProperty(TagProperty, FirstShowTag);

    connect(ui->BitBtn1, &QPushButton::clicked, this, &TForm1::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &TForm1::BitBtn2Click);
    connect(ui->BitBtn3, &QPushButton::clicked, this, &TForm1::BitBtn3Click);

    Timer1.setObjectName(QStringLiteral("Timer1"));
    Timer1.setInterval(500);
    connect(&Timer1, &QTimer::timeout, this, &TForm1::Timer1Timer);
    Timer1.start();

    // The regular tick lands anywhere within its half second of the alarm
    // moment; this one lands on it.
    exactTick_.setObjectName(QStringLiteral("exactTick"));
    exactTick_.setSingleShot(true);
    exactTick_.setTimerType(Qt::PreciseTimer);
    connect(&exactTick_, &QTimer::timeout, this, &TForm1::Timer1Timer);
}

TForm1::~TForm1() = default;

vecernice::TForm2& TForm1::Form2() {
    return form2_.Get();
}

vecernice::TForm3& TForm1::Form3() {
    return form3_.Get();
}

vecernice::TForm4& TForm1::Form4() {
    return form4_.Get();
}

vecernice::TForm5& TForm1::Form5() {
    return form5_.Get();
}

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
    // What the tick left alone while the window was hidden.
    DrawClockLine();
    UpdateNameDayBanner();
    if (!event->spontaneous())
        FormShow();
}

void TForm1::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    // The icon's way into the notification area takes several round trips
    // to the display; the window is on the screen before they start.
    if (!trayIconShown_)
        QTimer::singleShot(0, this, &TForm1::ShowTrayIcon);
}

void TForm1::FormShow() {
    if (FirstShowPending()) {
        RestoreSavedAlarm();
        FillEditorWithNow();
        LoadNames();
        LoadScheme();
        // Timer2Timer and Timer3Timer follow the window's minimise and restore
        // from here on (changeEvent).
        minimiseHandlersInstalled_ = true;
        SelectScheme();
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
    const auto names = vecernice::LoadNameList(std::filesystem::path(vecernice::ProgramFolder()) /
                                               vecernice::NamesFileName);
    if (!names) {
        SetBannerText(Q(std::string(vecernice::NamesFileMissingText)));
        return;
    }
    ListBox1 = *names;
    namesLoaded_ = true;
    SetBannerText(Q(vecernice::NameDayBannerText(ListBox1, clock_.Now(),
                                                 vecernice::TBannerWording::bwFirstShow)));
}

// Laying out texts that nobody sees was most of what a tick cost with the
// window in the tray; showEvent brings them up to date.
void TForm1::UpdateClockLine() {
    if (isVisible())
        DrawClockLine();
}

void TForm1::UpdateNameDayBannerOnTick() {
    if (isVisible())
        UpdateNameDayBanner();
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

void TForm1::Timer1Timer() {
    // A window that has not been drawn yet (started minimised) has a tray
    // icon all the same.
    ShowTrayIcon();
    vecernice::Timer1Timer(alarm_, *this, clock_);
    ScheduleExactTick();
    // Every two seconds, without a timer of its own.
    if (++ticksSinceTrayCheck_ >= TicksPerTrayCheck) {
        ticksSinceTrayCheck_ = 0;
        ikona_->CheckAvailability();
    }
}

void TForm1::ScheduleExactTick() {
    const auto due = vecernice::NextDueMoment(alarm_);
    if (!due) {
        exactTick_.stop();
        return;
    }
    // A tick is idempotent and clears the firing and warning flags before it
    // acts, so an extra one never fires anything twice.
    const double msUntilDue =
        std::max(0.0, std::ceil((*due - clock_.Now()) * double(vecernice::MSecsPerDay)));
    const int msUntilRegular =
        Timer1.isActive() ? Timer1.remainingTime() : std::numeric_limits<int>::max();
    if (msUntilDue >= msUntilRegular) {
        exactTick_.stop();
        return;
    }
    exactTick_.start(static_cast<int>(msUntilDue));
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
    // Closed by a power action: the program ends once its request is answered.
    if (!closingBeforePowerRequest_)
        Terminate();
}

void TForm1::BitBtn2Click() {
    FormClose();
    Terminate();
}

void TForm1::Terminate() {
    ReportCloseFailures([this] { Q_EMIT terminateRequested(); });
}

void TForm1::ReportCloseFailures(std::function<void()> then) {
    if (closeFailures_.isEmpty()) {
        then();
        return;
    }
    ShowError(closeFailures_.takeFirst(),
              [this, then = std::move(then)]() mutable { ReportCloseFailures(std::move(then)); });
}

void TForm1::Konec1Click() {
    BitBtn2Click();
}

void TForm1::EndSession() {
    FormClose();
    Terminate();
}

void TForm1::BitBtn3Click() {
    const QString path = Q(vecernice::ProgramFolder()) + QStringLiteral("/ReadMe.txt");
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void TForm1::CloseMainWindow(std::function<void()> closed) {
    closingBeforePowerRequest_ = true;
    close();
    closingBeforePowerRequest_ = false;
    ReportCloseFailures(std::move(closed));
}

void TForm1::SetupSystem(vecernice::PowerBackend& power) {
    MediaPlayer1 = std::make_unique<vecernice::AlarmSound>(
        [this](const QString& text, const QString& caption, std::function<void()> dismissed) {
            ShowWarning(text, caption, std::move(dismissed));
        });
    warningPlayer_ = std::make_unique<vecernice::WarningSound>(
        [this](const QString& text, const QString& caption, std::function<void()> dismissed) {
            vecernice::MessageBox::Warning(&Form2(), text, caption, std::move(dismissed));
        });
    power_ = std::make_unique<vecernice::PowerActions>(
        power, [this](std::function<void()> closed) { CloseMainWindow(std::move(closed)); },
        [this](bool mainWindowClosed) {
            if (mainWindowClosed)
                Q_EMIT terminateRequested();
        });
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
