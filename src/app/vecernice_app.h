#pragma once

#include "common/clock.h"

#include <memory>

class SessionEndWatcher;
class TForm1;
namespace vecernice {
class PowerBackend;
class TForm2;
class TForm3;
class TForm4;
class TForm5;
} // namespace vecernice

/// The program's five windows, created in their fixed order (Form1, Form3,
/// Form2, Form4, Form5) and kept until the program ends; the secondary ones
/// are hidden, not destroyed, when closed.
class VecerniceApp final {
public:
    /// Creates the windows around the given clock and power service; neither
    /// is owned. The main window is not shown yet.
    VecerniceApp(const vecernice::Clock& clock, vecernice::PowerBackend& power);
    ~VecerniceApp();

    /// Makes the session's end (signals, the session manager) run the close
    /// handling and end the program.
    void WatchSessionEnd();

    TForm1& form1() { return *Form1; }
    vecernice::TForm2& form2() { return *Form2; }
    vecernice::TForm3& form3() { return *Form3; }
    vecernice::TForm4& form4() { return *Form4; }
    vecernice::TForm5& form5() { return *Form5; }

private:
    std::unique_ptr<TForm1> Form1;
    std::unique_ptr<vecernice::TForm3> Form3;
    std::unique_ptr<vecernice::TForm2> Form2;
    std::unique_ptr<vecernice::TForm4> Form4;
    std::unique_ptr<vecernice::TForm5> Form5;
    std::unique_ptr<SessionEndWatcher> sessionEnd_;
};
