// SPDX-License-Identifier: GPL-3.0-or-later
// The saved alarm and the colour scheme restored at the first show, and the
// colour of every window.
#include "app/controller/controller.h"

#include "app/vecernice.h"
#include "storage/colour_scheme.h"

#include <utility>

namespace vecernice {

void Controller::RestoreAtFirstShow() {
    // Started in the tray, the window's first show comes later.
    if (std::exchange(restoredAtStart_, true))
        return;
    alarm_.Restore(places_.configFolder, places_.userName);
    SetColour(LoadColourScheme(places_.configFolder, colour_, store_.files));
    Form1.SelectScheme(colour_);
}

void Controller::SetColour(vecernice::Colour colour) {
    colour_ = colour;
    windows_.ApplyColour(&Form1);
    windows_.ApplyColourToMade();
}

} // namespace vecernice
