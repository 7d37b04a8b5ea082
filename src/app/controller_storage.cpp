// SPDX-License-Identifier: GPL-3.0-or-later
// The saved alarm and the colour scheme restored at the first show, and the
// colour of every window.
#include "app/controller.h"

#include "app/text.h"
#include "app/vecernice.h"
#include "storage/colour_scheme.h"
#include "storage/saved_alarm.h"
#include "windows/infooalarmu.h"
#include "windows/oaplikaci.h"
#include "windows/upozorneni.h"
#include "windows/window_look.h"
#include "windows/zprava.h"

#include <initializer_list>
#include <utility>

namespace vecernice {

namespace {

QColor Shade(vecernice::Colour colour) {
    if (!colour.IsSystem())
        return QColor(colour.Red(), colour.Green(), colour.Blue());
    return SystemColourShade(colour.SystemId());
}

} // namespace

void Controller::RestoreAtFirstShow() {
    // Started in the tray, the window's first show comes later.
    if (std::exchange(restoredAtStart_, true))
        return;
    const auto item = RestoreAlarm(alarm_, places_.configFolder, places_.userName, clock_);
    if (item != CancelItem::Leave)
        SetCancelItemVisible(item == CancelItem::Show);
    SetColour(LoadColourScheme(places_.configFolder, colour_));
    Form1.SelectScheme(colour_);
}

void Controller::SetColour(vecernice::Colour colour) {
    colour_ = colour;
    // Windows not made yet take the colour when they are.
    for (QWidget* window : std::initializer_list<QWidget*>{&Form1, form2_.IfMade(), form3_.IfMade(),
                                                           form4_.IfMade(), form5_.IfMade()})
        if (window)
            ApplySchemeColour(window);
}

void Controller::ApplySchemeColour(QWidget* window) const {
    ApplyWindowColour(window, Shade(colour_));
}

} // namespace vecernice
