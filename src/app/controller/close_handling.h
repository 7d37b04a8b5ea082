// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "alarm/alarm_state.h"
#include "common/paths.h"
#include "storage/alarm_store.h"
#include "storage/colour.h"

#include <QString>
#include <QStringList>

#include <functional>

class TForm1;

namespace vecernice {

class TrayControl;

/// Saving and closing: the main window's close handling saves the alarm and
/// the colour scheme; the program ends once the failures that met have been
/// reported, and a power action's request waits for the same.
class CloseHandling final {
public:
    using ShowError = std::function<void(const QString& text, std::function<void()> dismissed)>;

    /// `alarm` and `colour` are read at each save; `terminate` makes the
    /// application leave its event loop; `tray` hides and shows the main window.
    CloseHandling(const AlarmState& alarm, const Colour& colour, const ProgramPlaces& places,
                  StoreBackends store, TForm1& mainWindow, TrayControl& tray, ShowError showError,
                  std::function<void()> terminate);

    /// The main window's close handling: saves the alarm and the colour
    /// scheme; failures are reported when the close is over.
    void SaveOnClose();
    /// "Konec" and the end of the session: saves, then ends the program.
    void Konec1Click();
    /// The main window's close box: ends the program; it has saved already.
    void MainWindowClosed();
    /// Before a power action's request: saves and takes the main window off
    /// the screen the way the tray menu does, then runs `saved` once the
    /// failures have been seen.
    void SaveFirst(std::function<void()> saved);
    /// The request that SaveFirst prepared was not carried out and the
    /// program goes on: the main window comes back if SaveFirst hid it.
    void ResumeAfterRequest();

private:
    /// Shows the failures one box after another, then runs `then`.
    void ReportCloseFailures(std::function<void()> then);
    /// Ends the program once the failures have been reported.
    void Terminate();

    const AlarmState& alarm_;
    const Colour& colour_;
    const ProgramPlaces& places_;
    const StoreBackends store_;
    TForm1& Form1;
    TrayControl& tray_;
    const ShowError showError_;
    const std::function<void()> terminate_;
    QStringList closeFailures_;
    // SaveFirst took the shown main window off the screen.
    bool hiddenForRequest_ = false;
};

} // namespace vecernice
