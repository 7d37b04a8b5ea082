#include "vecernice_app.h"

#include "app/session_end.h"
#include "app/vecernice.h"
#include "windows/infooalarmu.h"
#include "windows/oaplikaci.h"
#include "windows/upozorneni.h"
#include "windows/window_look.h"
#include "windows/zprava.h"

using vecernice::TForm2;
using vecernice::TForm3;
using vecernice::TForm4;
using vecernice::TForm5;

VecerniceApp::VecerniceApp(const vecernice::Clock& clock, vecernice::PowerBackend& power)
    : Form1(std::make_unique<TForm1>(clock, power))
    , Form3(std::make_unique<TForm3>())
    , Form2(std::make_unique<TForm2>())
    , Form4(std::make_unique<TForm4>())
    , Form5(std::make_unique<TForm5>()) {
    Form1->AttachWindows(Form3.get(), Form2.get(), Form4.get(), Form5.get());
    vecernice::CentreOnScreen(Form1.get());
}

VecerniceApp::~VecerniceApp() = default;

void VecerniceApp::WatchSessionEnd() {
    sessionEnd_ = std::make_unique<SessionEndWatcher>();
    QObject::connect(sessionEnd_.get(), &SessionEndWatcher::sessionEnding, Form1.get(),
                     &TForm1::EndSession);
}
