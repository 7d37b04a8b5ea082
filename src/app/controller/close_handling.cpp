// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/controller/close_handling.h"

#include "app/controller/tray_control.h"
#include "app/text.h"
#include "app/vecernice.h"
#include "storage/alarm_store.h"
#include "storage/colour_scheme.h"

#include <utility>

namespace vecernice {

CloseHandling::CloseHandling(const AlarmState& alarm, const Colour& colour,
                             const ProgramPlaces& places, StoreBackends store, TForm1& mainWindow,
                             TrayControl& tray, ShowError showError,
                             std::function<void()> terminate)
    : alarm_(alarm)
    , colour_(colour)
    , places_(places)
    , store_(store)
    , Form1(mainWindow)
    , tray_(tray)
    , showError_(std::move(showError))
    , terminate_(std::move(terminate)) {}

void CloseHandling::SaveOnClose() {
    // The alarm first, then the colour scheme; a failed alarm save is reported
    // and does not keep the scheme from being saved. The failures are reported
    // once the close is over (ReportCloseFailures).
    if (const auto failure =
            SaveAlarmWithLoginEntry(alarm_, places_, store_.loginEntry, store_.files))
        closeFailures_.append(ToQString(*failure));
    if (const auto failure = SaveColourScheme(colour_, places_.configFolder, store_.files))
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
    // Hidden as "Minimalizovat" hides it: into the tray, or minimised where
    // there is none, so that a request that fails leaves it reachable.
    if (tray_.MainFormShown()) {
        hiddenForRequest_ = true;
        tray_.HideMainForm();
        (void)tray_.SetObnovit1(TrayControl::Obnovit1State::Restore);
    }
    ReportCloseFailures(std::move(saved));
}

void CloseHandling::ResumeAfterRequest() {
    if (!std::exchange(hiddenForRequest_, false))
        return;
    tray_.ShowMainForm();
    (void)tray_.SetObnovit1(TrayControl::Obnovit1State::Minimise);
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
