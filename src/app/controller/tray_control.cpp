// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/controller/tray_control.h"

#include "app/text.h"
#include "app/vecernice.h"
#include "platform/shown_on_screen.h"
#include "platform/window_place.h"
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
    connect(&ikona_, &TrayIcon::menuAboutToShow, this, &TrayControl::TellObnovit1);
    connect(&Form1, &TForm1::minimised, this, &TrayControl::Timer2Timer);
    connect(&Form1, &TForm1::restored, this, &TrayControl::Timer3Timer);
    // Back from the tray where it was, whatever the window manager did meanwhile.
    new WindowPlace(&Form1);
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
    obnovit1_ = state;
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
    return ShownOnScreen(&Form1);
}

void TrayControl::HideMainForm() {
    minimiseAsked_ = !ikona_.IsAvailable();
    if (!minimiseAsked_) {
        Form1.hide();
        return;
    }
    // No tray to come back from: keep the task-bar entry.
    if (!Form1.isMinimized())
        Form1.showMinimized();
}

void TrayControl::ShowMainForm() {
    minimiseAsked_ = false;
    BringToFront(&Form1);
}

void TrayControl::TellObnovit1() {
    // Before its first show the window is on its way to the screen or, for a
    // start into the tray, the start has said so.
    if (Form1.FirstShowPending())
        return;
    const Obnovit1State truth = MainFormShown() ? Obnovit1State::Minimise : Obnovit1State::Restore;
    if (truth != obnovit1_)
        (void)SetObnovit1(truth);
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
    minimiseAsked_ = false;
    (void)SetObnovit1(Obnovit1State::Minimise);
}

void TrayControl::TrayAvailabilityChanged(bool available) {
    if (available) {
        // A window minimised for want of a tray goes where it belongs, also
        // one that the window manager left on the screen.
        if (Form1.isVisible() && (Form1.isMinimized() || std::exchange(minimiseAsked_, false)))
            Form1.hide();
        // The new tray shows the first item as the window is.
        TellObnovit1();
        return;
    }
    // Nothing on the screen would reach a window hidden in a tray that is gone,
    // shown before or not: a start into the tray has only the tray.
    if (Form1.isVisible())
        return;
    if (Form1.FirstShowPending())
        Form1.show();
    Form1.showMinimized();
}

} // namespace vecernice
