// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "alarm/alarm_state.h"
#include "common/clock.h"
#include "common/paths.h"
#include "storage/alarm_store.h"
#include "system/sound_module.h"

#include <memory>

class TForm1;

namespace vecernice {

class Controller;
struct PowerServices;
class NotificationAreas;
class SessionEnd;

/// The program: the main window and the controller that runs the alarm it is
/// given, the tray and the four secondary windows, which it makes when they are first
/// needed and keeps until the program ends (hidden, not destroyed, when closed).
class VecerniceApp final {
public:
    /// Creates the main window around the given alarm, clock, power services,
    /// store backends and notification areas, none of them owned, with the
    /// sounds on `sounds`. The window is not shown yet.
    VecerniceApp(AlarmState& alarm, const Clock& clock, const PowerServices& power,
                 StoreBackends store, const ProgramPlaces& places, NotificationAreas& areas,
                 SoundPlayers sounds);
    ~VecerniceApp();

    /// Makes the session's end run the close handling and end the program;
    /// `sessionEnd` outlives the program.
    void WatchSessionEnd(SessionEnd& sessionEnd);

    TForm1& form1() { return *Form1; }
    Controller& controller() { return *controller_; }

private:
    std::unique_ptr<TForm1> Form1;
    // After the window it wires itself to: it goes first.
    std::unique_ptr<Controller> controller_;
};

} // namespace vecernice
