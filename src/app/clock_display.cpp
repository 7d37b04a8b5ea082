// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/clock_display.h"

#include "app/text.h"

#include "calendar/clock_line.h"
#include "calendar/name_day.h"
#include "common/datetime.h"

#include <QLabel>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace vecernice {

ClockDisplay::ClockDisplay(const Clock& clock, QLabel* time, QLabel* date, QLabel* banner,
                           NameList& names, QObject* parent)
    : QObject(parent)
    , clock_(clock)
    , time_(time)
    , date_(date)
    , banner_(banner)
    , names_(names)
    , timer_(new QTimer(this)) {
    timer_->setObjectName(QStringLiteral("clockTimer"));
    timer_->setSingleShot(true);
    timer_->setTimerType(Qt::PreciseTimer);
    connect(timer_, &QTimer::timeout, this, &ClockDisplay::secondBegins);
}

void ClockDisplay::LoadNames(const std::string& programFolder) {
    const auto names = LoadNameList(std::filesystem::path(programFolder) / NamesFileName);
    if (!names) {
        SetBannerText(ToQString(std::string(NamesFileMissingText)));
        return;
    }
    names_ = *names;
    namesLoaded_ = true;
    SetBannerText(ToQString(NameDayBannerText(names_, clock_.Now(), TBannerWording::bwFirstShow)));
}

void ClockDisplay::DrawClockLine() {
    const auto line = ClockLineFor(clock_.Now());
    time_->setText(ToQString(line.time));
    date_->setText(ToQString(line.date));
}

void ClockDisplay::Update() {
    DrawClockLine();
    // The banner as the clock rewrites it, which keeps it right past midnight.
    if (TickRewritesBanner(banner_->text().toStdString(), namesLoaded_))
        SetBannerText(ToQString(NameDayBannerText(names_, clock_.Now(), TBannerWording::bwTick)));

    // The line shows whole seconds. A clock that stands still (or a second
    // about to begin) is looked at again after a short while, not at once.
    constexpr long long MinimumMs = 20;
    const long long msIntoSecond = std::llround(clock_.Now() * MSecsPerDay) % 1000;
    timer_->start(static_cast<int>(std::max(MinimumMs, 1000 - msIntoSecond)));
}

void ClockDisplay::Stop() {
    timer_->stop();
}

void ClockDisplay::SetBannerText(const QString& text) {
    // The longest holiday texts need two lines; the group has no caption, so
    // the label may take its whole height then.
    if (banner_->text() == text)
        return;
    banner_->setText(text);
    const bool fits = banner_->fontMetrics().horizontalAdvance(text) <= 251;
    banner_->setGeometry(fits ? QRect(8, 18, 251, 13) : QRect(8, 4, 251, 34));
}

} // namespace vecernice
