// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calendar/name_list.h"
#include "common/clock.h"

#include <QObject>

#include <string>

class QLabel;
class QTimer;

namespace vecernice {

/// The clock line (time and date) and the name-day banner of the main window,
/// and the timer that rewrites them as each second begins.
class ClockDisplay final : public QObject {
    Q_OBJECT

public:
    /// `names` receives the lines of names.dat once they are loaded.
    ClockDisplay(const Clock& clock, QLabel* time, QLabel* date, QLabel* banner, NameList& names,
                 QObject* parent);

    /// Loads names.dat from `programFolder` and shows today's banner, or the
    /// text that says the file is missing.
    void LoadNames(const std::string& programFolder);
    /// Draws the clock line only.
    void DrawClockLine();
    /// Draws the clock line and the banner, and starts the timer for the next
    /// whole second.
    void Update();
    /// Stops the timer: laying out texts that nobody sees would only wake the
    /// program up.
    void Stop();

Q_SIGNALS:
    /// A new second begins.
    void secondBegins();

private:
    void SetBannerText(const QString& text);

    const Clock& clock_;
    QLabel* const time_;
    QLabel* const date_;
    QLabel* const banner_;
    NameList& names_;
    bool namesLoaded_ = false;
    QTimer* const timer_;
};

} // namespace vecernice
