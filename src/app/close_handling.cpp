// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/close_handling.h"

#include "app/text.h"
#include "app/vecernice.h"
#include "storage/autostart_entry.h"
#include "storage/colour_scheme.h"
#include "storage/saved_alarm.h"

#include <utility>

namespace vecernice {

CloseHandling::CloseHandling(const AlarmState& alarm, const Colour& colour,
                             const ProgramPlaces& places, TForm1& mainWindow, ShowError showError,
                             std::function<void()> terminate)
    : alarm_(alarm)
    , colour_(colour)
    , places_(places)
    , Form1(mainWindow)
    , showError_(std::move(showError))
    , terminate_(std::move(terminate)) {}

void CloseHandling::SaveOnClose() {
    // The alarm first, then the colour scheme; a failed alarm save is reported
    // and does not keep the scheme from being saved. The failures are reported
    // once the close is over (ReportCloseFailures).
    const std::string& folder = places_.configFolder;
    if (const auto failure = SaveAlarm(alarm_, folder, places_.userName))
        closeFailures_.append(ToQString(*failure));
    // The next login starts the program while an alarm waits in the store; what
    // the store holds decides, so a failed save keeps the entry in step with it.
    // Nothing to report: the alarm itself is saved or its failure told.
    if (!places_.autostartFolder.empty())
        (void)UpdateAutostartEntry(AlarmIsSaved(folder, places_.userName), places_.autostartFolder,
                                   places_.programFile);
    if (const auto failure = SaveColourScheme(colour_, folder))
        closeFailures_.append(ToQString(*failure));
}

void CloseHandling::Konec1Click() {
    Form1.FormClose();
    Terminate();
}

void CloseHandling::MainWindowClosed() {
    Terminate();
}

void CloseHandling::SaveFirst(std::function<void()> saved) {
    // The window's close handling as its close event runs it, but the program
    // goes on until the request has been answered.
    if (Form1.FormCloseQuery())
        Form1.FormClose();
    Form1.hide();
    ReportCloseFailures(std::move(saved));
}

void CloseHandling::Terminate() {
    ReportCloseFailures(terminate_);
}

void CloseHandling::ReportCloseFailures(std::function<void()> then) {
    if (closeFailures_.isEmpty()) {
        then();
        return;
    }
    showError_(closeFailures_.takeFirst(),
               [this, then = std::move(then)]() mutable { ReportCloseFailures(std::move(then)); });
}

} // namespace vecernice
