// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/tray_control.h"

#include "app/text.h"
#include "app/vecernice.h"
#include "windows/tray_icon.h"
#include "windows/window_look.h"

#include <utility>

namespace vecernice {

TrayControl::TrayControl(TForm1& mainWindow, NotificationAreas& areas, std::string programFolder,
                         std::function<void(const QString&)> showError, QObject* parent)
    : QObject(parent)
    , Form1(mainWindow)
    , programFolder_(std::move(programFolder))
    , showError_(std::move(showError))
    , ikona_(*new TrayIcon(areas, this)) {
    connect(&ikona_, &TrayIcon::obnovit1Triggered, this, &TrayControl::Obnovit1Click);
    connect(&ikona_, &TrayIcon::availabilityChanged, this, &TrayControl::TrayAvailabilityChanged);
    connect(&Form1, &TForm1::minimised, this, &TrayControl::Timer2Timer);
    connect(&Form1, &TForm1::restored, this, &TrayControl::Timer3Timer);
}

void TrayControl::ShowIcon(const std::function<void()>& writeHint) {
    if (std::exchange(iconShown_, true))
        return;
    writeHint();
    ikona_.Show();
}

bool TrayControl::SetObnovit1(Obnovit1State state) {
    // The caption changes first; a picture that cannot be loaded keeps the old
    // one and is reported.
    const bool restore = state == Obnovit1State::Restore;
    ikona_.SetObnovit1Caption(restore ? QStringLiteral("Obnovit")
                                      : QStringLiteral("Minimalizovat"));
    const QString path =
        ToQString(programFolder_) +
        (restore ? QStringLiteral("/bmp/obnovit.bmp") : QStringLiteral("/bmp/minimalizovat.bmp"));
    if (const auto failure = ikona_.LoadObnovit1Picture(path)) {
        showError_(*failure);
        return false;
    }
    return true;
}

bool TrayControl::MainFormShown() const {
    return Form1.isVisible() && !Form1.isMinimized();
}

void TrayControl::HideMainForm() {
    if (ikona_.IsAvailable()) {
        Form1.hide();
        return;
    }
    // No tray to come back from: keep the task-bar entry.
    if (!Form1.isMinimized())
        Form1.showMinimized();
}

void TrayControl::ShowMainForm() {
    BringToFront(&Form1);
}

void TrayControl::KeepReachable() {
    // Never shown and no tray to come back from: the window is the only way
    // back to the program, minimised. Whether there is a tray is known once
    // the window system and the bus have answered; until then the window
    // stays where it is.
    const auto reach = [this] {
        if (!ikona_.IsAvailable() && !Form1.isVisible()) {
            Form1.show();
            HideMainForm();
        }
    };
    if (ikona_.IsKnown())
        reach();
    else
        connect(&ikona_, &TrayIcon::known, this, reach, Qt::SingleShotConnection);
}

void TrayControl::Obnovit1Click() {
    if (MainFormShown()) {
        HideMainForm();
        (void)SetObnovit1(Obnovit1State::Restore);
    } else {
        ShowMainForm();
        (void)SetObnovit1(Obnovit1State::Minimise);
    }
}

void TrayControl::Timer2Timer() {
    if (SetObnovit1(Obnovit1State::Restore))
        HideMainForm();
}

void TrayControl::Timer3Timer() {
    (void)SetObnovit1(Obnovit1State::Minimise);
}

void TrayControl::TrayAvailabilityChanged(bool available) {
    if (available) {
        // A window minimised for want of a tray goes where it belongs.
        if (Form1.isVisible() && Form1.isMinimized())
            Form1.hide();
        return;
    }
    // Nothing on the screen would reach a window hidden in a tray that is gone.
    if (!Form1.isVisible() && !Form1.FirstShowPending())
        Form1.showMinimized();
}

} // namespace vecernice
