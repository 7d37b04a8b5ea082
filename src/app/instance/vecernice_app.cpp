// SPDX-License-Identifier: GPL-3.0-or-later
#include "vecernice_app.h"

#include "app/controller/controller.h"
#include "app/vecernice.h"
#include "platform/session_end.h"
#include "windows/window_look.h"

namespace vecernice {

VecerniceApp::VecerniceApp(AlarmState& alarm, const Clock& clock, const PowerServices& power,
                           const ProgramPlaces& places, NotificationAreas& areas)
    : Form1(std::make_unique<TForm1>(clock, places.programFolder))
    , controller_(std::make_unique<Controller>(alarm, clock, power, places, *Form1, areas)) {
    CentreOnScreen(Form1.get());
}

VecerniceApp::~VecerniceApp() = default;

void VecerniceApp::WatchSessionEnd() {
    sessionEnd_ = std::make_unique<SessionEndWatcher>();
    QObject::connect(sessionEnd_.get(), &SessionEndWatcher::sessionEnding, controller_.get(),
                     &Controller::Konec1Click);
}

} // namespace vecernice
