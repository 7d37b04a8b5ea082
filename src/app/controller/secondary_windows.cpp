// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/controller/secondary_windows.h"

#include "app/controller/shown_windows.h"
#include "app/text.h"
#include "windows/infooalarmu.h"
#include "windows/oaplikaci.h"
#include "windows/program_modality.h"
#include "windows/upozorneni.h"
#include "windows/window_look.h"
#include "windows/zprava.h"

#include <initializer_list>
#include <utility>

namespace vecernice {

namespace {

// Makes the four secondary windows on demand and keeps them supplied with colour and text. The
// constructor gives each lazy window a setup step that colours it, hands it to the tracker of
// shown windows and, for two of them, connects its signals. Calls that show a window go through
// Get(), while updates, hiding and closing use IfMade() and skip a window that does not exist yet.
// What such a window misses is kept in countdown_ and behind the reference colour_, which its
// setup reads later.
QColor Shade(Colour colour) {
    if (!colour.IsSystem())
        return QColor(colour.Red(), colour.Green(), colour.Blue());
    return SystemColourShade(colour.SystemId());
}

void WriteFields(TForm5& window, const AlarmInfoFields& info) {
    window.SetRemaining(ToQString(info.Za));
    window.SetEvent(ToQString(info.Co));
}

} // namespace

SecondaryWindows::SecondaryWindows(QObject& context, ProgramModality& modality, ShownWindows& shown,
                                   Handlers handlers, const Colour& colour)
    : context_(context)
    , modality_(modality)
    , handlers_(std::move(handlers))
    , colour_(colour)
    , form3_([this, &shown](TForm3& window) {
        // context_ is the receiver, so the connection ends when that object is destroyed.
        QObject::connect(&window, &TForm3::closing, &context_, handlers_.messageClosing);
        ApplyColour(&window);
        shown.Follow(&window);
    })
    , form2_([this, &shown](TForm2& window) {
        QObject::connect(&window, &TForm2::cancelRequested, &context_, handlers_.cancelRequested);
        QObject::connect(&window, &TForm2::showing, &context_, handlers_.warningShowing);
        // Read when the dialog is made, not when this lambda is stored; the text is empty if no
        // countdown has come yet.
        window.SetCountdown(countdown_);
        ApplyColour(&window);
        shown.Follow(&window);
    })
    , form4_([this, &shown](TForm4& window) {
        ApplyColour(&window);
        shown.Follow(&window);
    })
    , form5_([this, &shown](TForm5& window) {
        ApplyColour(&window);
        shown.Follow(&window);
    }) {}

// Defined here, where the window types are complete; the header only forward-declares them.
SecondaryWindows::~SecondaryWindows() = default;

TForm2& SecondaryWindows::WarningDialog() {
    return form2_.Get();
}

void SecondaryWindows::ShowCountdown(const QString& countdown, const AlarmInfoFields& info) {
    countdown_ = countdown;
    // Only windows made already: the warning dialog takes the countdown when
    // it is made, and a click on the icon writes the alarm-info window before
    // showing it.
    if (auto* dialog = form2_.IfMade())
        dialog->SetCountdown(countdown);
    if (auto* window = form5_.IfMade())
        WriteFields(*window, info);
}

void SecondaryWindows::OpenWarningDialog(const std::optional<QString>& line) {
    TForm2& dialog = form2_.Get();
    // Set before opening, so that the dialog already has its line when it appears.
    dialog.SetWarningLine(line);
    modality_.Open(&dialog);
}

// WarningDialogShown() is true only for a made dialog, so IfMade() is not null in the branch; a
// hidden dialog is not finished a second time.
void SecondaryWindows::CloseWarningDialog() {
    // done() only hides the dialog; it runs no event loop.
    if (WarningDialogShown())
        form2_.IfMade()->done(QDialog::Rejected);
}

bool SecondaryWindows::WarningDialogShown() const {
    const auto* dialog = form2_.IfMade();
    return dialog && dialog->isVisible();
}

void SecondaryWindows::CancelAnswered() {
    if (auto* dialog = form2_.IfMade())
        dialog->CancelAnswered();
}

void SecondaryWindows::ShowMessage(const QString& text) {
    form3_.Get().ShowMessage(text);
}

void SecondaryWindows::ShowAlarmInfo(const AlarmInfoFields& info) {
    TForm5& window = form5_.Get();
    // A window made just now has no fields yet: its setup writes none, and ShowCountdown passed it
    // by.
    WriteFields(window, info);
    window.ShowInFront();
}

void SecondaryWindows::HideAlarmInfo() {
    if (auto* info = form5_.IfMade())
        info->hide();
}

void SecondaryWindows::OpenAbout() {
    modality_.Open(&form4_.Get());
}

// Reads colour_ at the call, so a new scheme must be stored there first.
void SecondaryWindows::ApplyColour(QWidget* window) const {
    ApplyWindowColour(window, Shade(colour_));
}

void SecondaryWindows::ApplyColourToMade() const {
    // The list names QWidget* because the four pointers differ in type; a window not made yet
    // gives null.
    for (QWidget* window : std::initializer_list<QWidget*>{form2_.IfMade(), form3_.IfMade(),
                                                           form4_.IfMade(), form5_.IfMade()})
        if (window)
            ApplyColour(window);
}

} // namespace vecernice
