// The tray icon ikona, its menu PopupMenu1, and hiding the main window in the tray.
#include "vecernice.h"

#include "alarm/countdown.h"
#include "app/text.h"
#include "common/paths.h"
#include "windows/oaplikaci.h"
#include "windows/program_modality.h"
#include "windows/tray_icon.h"
#include "windows/window_look.h"

#include <QEvent>
#include <QTimer>

void TForm1::SetupTray() {
    using vecernice::TrayIcon;
    ikona_ = new TrayIcon(this);
    connect(ikona_, &TrayIcon::clicked, this, &TForm1::ikonaClick);
    connect(ikona_, &TrayIcon::obnovit1Triggered, this, &TForm1::Obnovit1Click);
    connect(ikona_, &TrayIcon::zruitalarm1Triggered, this, &TForm1::Zruitalarm1Click);
    connect(ikona_, &TrayIcon::vypnoutpota1Triggered, this, &TForm1::PowerOffComputer);
    connect(ikona_, &TrayIcon::restartovatpota1Triggered, this, &TForm1::RestartComputer);
    connect(ikona_, &TrayIcon::odhlsituivatele1Triggered, this, &TForm1::LogOffUser);
    connect(ikona_, &TrayIcon::aktivovatspornreim1Triggered, this, &TForm1::EnterStandby);
    connect(ikona_, &TrayIcon::hybernace1Triggered, this, &TForm1::HibernateComputer);
    connect(ikona_, &TrayIcon::oaplikaci1Triggered, this, &TForm1::Oaplikaci1Click);
    connect(ikona_, &TrayIcon::konec1Triggered, this, &TForm1::Konec1Click);
    connect(ikona_, &TrayIcon::availabilityChanged, this, &TForm1::TrayAvailabilityChanged);
    // The design picture of the first item; a missing file is reported when
    // the item next changes.
    (void)ikona_->LoadObnovit1Picture(Q(vecernice::ProgramFolder()) +
                                      QStringLiteral("/bmp/minimalizovat.bmp"));
}

void TForm1::ShowTrayIcon() {
    if (trayIconShown_)
        return;
    trayIconShown_ = true;
    // What the tick would write: the icon never offers the start-up hint,
    // which the alarm information window would also show.
    SetTrayHint(vecernice::CountdownText(alarm_, clock_.Now()));
    ikona_->Show();
}

bool TForm1::SetObnovit1(Obnovit1State state) {
    // The caption changes first; a picture that cannot be loaded keeps the old
    // one and is reported.
    const bool restore = state == Obnovit1State::Restore;
    ikona_->SetObnovit1Caption(restore ? QStringLiteral("Obnovit")
                                       : QStringLiteral("Minimalizovat"));
    const QString path =
        Q(vecernice::ProgramFolder()) +
        (restore ? QStringLiteral("/bmp/obnovit.bmp") : QStringLiteral("/bmp/minimalizovat.bmp"));
    if (const auto failure = ikona_->LoadObnovit1Picture(path)) {
        ShowError(*failure);
        return false;
    }
    return true;
}

bool TForm1::MainFormShown() const {
    return isVisible() && !isMinimized();
}

void TForm1::HideMainForm() {
    if (ikona_->IsAvailable()) {
        hide();
        return;
    }
    // No tray to come back from: keep the task-bar entry.
    if (!isMinimized())
        showMinimized();
}

void TForm1::ShowMainForm() {
    vecernice::BringToFront(this);
}

void TForm1::Obnovit1Click() {
    if (MainFormShown()) {
        HideMainForm();
        (void)SetObnovit1(Obnovit1State::Restore);
    } else {
        ShowMainForm();
        (void)SetObnovit1(Obnovit1State::Minimise);
    }
}

void TForm1::Timer2Timer() {
    if (SetObnovit1(Obnovit1State::Restore))
        HideMainForm();
}

void TForm1::Timer3Timer() {
    (void)SetObnovit1(Obnovit1State::Minimise);
}

void TForm1::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange || !minimiseHandlersInstalled_)
        return;
    const bool minimized = isMinimized();
    if (minimized == wasMinimized_)
        return;
    wasMinimized_ = minimized;
    // Hiding from inside the state change confuses some window managers; the
    // handlers run right after it.
    QTimer::singleShot(0, this, minimized ? &TForm1::Timer2Timer : &TForm1::Timer3Timer);
}

void TForm1::TrayAvailabilityChanged(bool available) {
    // A window minimised for want of a tray goes where it belongs once one appears.
    if (available && isVisible() && isMinimized())
        hide();
}

void TForm1::Oaplikaci1Click() {
    vecernice::OpenModal(&Form4());
}
