// SPDX-License-Identifier: GPL-3.0-or-later
// The tray icon ikona, its menu PopupMenu1, and hiding the main window in the tray.
#include "app/controller.h"

#include "app/vecernice.h"

#include "alarm/alarm_info.h"
#include "alarm/countdown.h"
#include "app/text.h"
#include "system/power_actions.h"
#include "windows/oaplikaci.h"
#include "windows/program_modality.h"
#include "windows/tray_icon.h"
#include "windows/window_look.h"

namespace vecernice {

void Controller::SetupTray() {
    ikona_ = std::make_unique<TrayIcon>();
    connect(ikona_.get(), &TrayIcon::clicked, this, &Controller::ikonaClick);
    connect(ikona_.get(), &TrayIcon::obnovit1Triggered, this, &Controller::Obnovit1Click);
    connect(ikona_.get(), &TrayIcon::zruitalarm1Triggered, this, &Controller::Zruitalarm1Click);
    // The user's own choice, meant for now: none of an alarm's late check.
    const auto command = [this](void (PowerActions::*operation)()) {
        return [this, operation] { (power_.get()->*operation)(); };
    };
    connect(ikona_.get(), &TrayIcon::vypnoutpota1Triggered, this,
            command(&PowerActions::PowerOffComputer));
    connect(ikona_.get(), &TrayIcon::restartovatpota1Triggered, this,
            command(&PowerActions::RestartComputer));
    connect(ikona_.get(), &TrayIcon::odhlsituivatele1Triggered, this,
            command(&PowerActions::LogOffUser));
    connect(ikona_.get(), &TrayIcon::aktivovatspornreim1Triggered, this,
            command(&PowerActions::EnterStandby));
    connect(ikona_.get(), &TrayIcon::hybernace1Triggered, this,
            command(&PowerActions::HibernateComputer));
    connect(ikona_.get(), &TrayIcon::oaplikaci1Triggered, this, &Controller::Oaplikaci1Click);
    connect(ikona_.get(), &TrayIcon::konec1Triggered, this, &Controller::Konec1Click);
    connect(ikona_.get(), &TrayIcon::availabilityChanged, this,
            &Controller::TrayAvailabilityChanged);
}

void Controller::ShowTrayIcon() {
    if (trayIconShown_)
        return;
    trayIconShown_ = true;
    // What the tick would write: the icon never offers the start-up hint,
    // which the alarm information window would also show.
    const std::string countdown = CountdownText(alarm_, clock_.Now());
    ShowCountdown(countdown, AlarmInfoFieldsFor(alarm_, countdown));
    ikona_->Show();
}

bool Controller::SetObnovit1(Obnovit1State state) {
    // The caption changes first; a picture that cannot be loaded keeps the old
    // one and is reported.
    const bool restore = state == Obnovit1State::Restore;
    ikona_->SetObnovit1Caption(restore ? QStringLiteral("Obnovit")
                                       : QStringLiteral("Minimalizovat"));
    const QString path =
        Q(places_.programFolder) +
        (restore ? QStringLiteral("/bmp/obnovit.bmp") : QStringLiteral("/bmp/minimalizovat.bmp"));
    if (const auto failure = ikona_->LoadObnovit1Picture(path)) {
        ShowError(*failure);
        return false;
    }
    return true;
}

bool Controller::MainFormShown() const {
    return Form1.isVisible() && !Form1.isMinimized();
}

void Controller::HideMainForm() {
    if (ikona_->IsAvailable()) {
        Form1.hide();
        return;
    }
    // No tray to come back from: keep the task-bar entry.
    if (!Form1.isMinimized())
        Form1.showMinimized();
}

void Controller::ShowMainForm() {
    BringToFront(&Form1);
}

void Controller::Obnovit1Click() {
    if (MainFormShown()) {
        HideMainForm();
        (void)SetObnovit1(Obnovit1State::Restore);
    } else {
        ShowMainForm();
        (void)SetObnovit1(Obnovit1State::Minimise);
    }
}

void Controller::Timer2Timer() {
    if (SetObnovit1(Obnovit1State::Restore))
        HideMainForm();
}

void Controller::Timer3Timer() {
    (void)SetObnovit1(Obnovit1State::Minimise);
}

void Controller::TrayAvailabilityChanged(bool available) {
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

void Controller::Oaplikaci1Click() {
    OpenModal(&Form4());
}

} // namespace vecernice
