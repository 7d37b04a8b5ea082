// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/instance/vecernice_app.h"

#include "app/controller/controller.h"
#include "app/instance/session_end.h"
#include "app/vecernice.h"
#include "windows/window_look.h"

namespace vecernice {

VecerniceApp::VecerniceApp(AlarmState& alarm, const Clock& clock, const PowerServices& power,
                           StoreBackends store, const ProgramPlaces& places,
                           NotificationAreas& areas, SoundPlayers sounds)
    : Form1(std::make_unique<TForm1>(clock, places.programFolder))
    , controller_(std::make_unique<Controller>(alarm, clock, power, store, places, *Form1, areas,
                                               std::move(sounds))) {
    CentreOnScreen(Form1.get());
}

VecerniceApp::~VecerniceApp() = default;

void VecerniceApp::WatchSessionEnd(SessionEnd& sessionEnd) {
    QObject::connect(&sessionEnd, &SessionEnd::sessionEnding, controller_.get(),
                     &Controller::Konec1Click);
}

} // namespace vecernice
