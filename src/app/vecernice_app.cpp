#include "vecernice_app.h"

#include "app/session_end.h"
#include "app/vecernice.h"
#include "windows/window_look.h"

VecerniceApp::VecerniceApp(const vecernice::Clock& clock, vecernice::PowerBackend& power)
    : Form1(std::make_unique<TForm1>(clock, power)) {
    vecernice::CentreOnScreen(Form1.get());
}

VecerniceApp::~VecerniceApp() = default;

vecernice::TForm2& VecerniceApp::form2() {
    return Form1->Form2();
}

vecernice::TForm3& VecerniceApp::form3() {
    return Form1->Form3();
}

vecernice::TForm4& VecerniceApp::form4() {
    return Form1->Form4();
}

vecernice::TForm5& VecerniceApp::form5() {
    return Form1->Form5();
}

void VecerniceApp::WatchSessionEnd() {
    sessionEnd_ = std::make_unique<SessionEndWatcher>();
    QObject::connect(sessionEnd_.get(), &SessionEndWatcher::sessionEnding, Form1.get(),
                     &TForm1::EndSession);
}
