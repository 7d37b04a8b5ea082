// SPDX-License-Identifier: GPL-3.0-or-later
// The saved alarm and the colour scheme restored at the first show, and the
// colour of every window.
#include "app/controller.h"

#include "app/alarm_steps.h"
#include "app/text.h"
#include "app/vecernice.h"
#include "storage/colour_scheme.h"
#include "storage/saved_alarm.h"

#include <utility>

namespace vecernice {

void Controller::RestoreAtFirstShow() {
    // Started in the tray, the window's first show comes later.
    if (std::exchange(restoredAtStart_, true))
        return;
    const auto item = RestoreAlarm(alarm_, places_.configFolder, places_.userName, clock_);
    if (item != CancelItem::Leave)
        steps_->SetCancelItemVisible(item == CancelItem::Show);
    SetColour(LoadColourScheme(places_.configFolder, colour_));
    Form1.SelectScheme(colour_);
}

void Controller::SetColour(vecernice::Colour colour) {
    colour_ = colour;
    windows_.ApplyColour(&Form1);
    windows_.ApplyColourToMade();
}

} // namespace vecernice
