// SPDX-License-Identifier: GPL-3.0-or-later
// Counts the paint events that the alarm tick causes in the real main window,
// beside the window's own clock: ticks whose texts have not changed must paint
// nothing, a clock that moves must paint (so the count is known to see
// repaints), and a hidden window must paint nothing at all.
//
// Run under an X server (or QT_QPA_PLATFORM=offscreen) with a temporary
// XDG_CONFIG_HOME. Prints: unchanged_paints=N changed_paints=N hidden_paints=N
// and the painted widgets; exits 1 when an unchanged tick painted.
#include "../tick/armed_state.h"

#include "app/controller/controller.h"
#include "app/instance/vecernice_app.h"
#include "app/vecernice.h"
#include "common/clock.h"
#include "platform/linux/posix_file_ops.h"
#include "platform/linux/user_places.h"
#include "platform/linux/xdg_login_entry.h"
#include "platform/tray_presence.h"
#include "system/desktop_power.h"
#include "system/power_backend.h"
#include "system/sound_module.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QMap>
#include <QStyleHints>
#include <QThread>
#include <QTimer>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <utility>

namespace {

using vecernice::TDateTime;

class SettableClock final : public vecernice::Clock {
public:
    [[nodiscard]] TDateTime Now() const override { return now_; }
    void Set(TDateTime now) { now_ = now; }
    void AdvanceSeconds(double seconds) { now_ += seconds / vecernice::SecsPerDay; }

private:
    // 20 ms before a second begins: the window's clock, which waits for the
    // next second, looks again after its shortest wait, so it draws a moved
    // clock within the ticks' settling time.
    TDateTime now_ = (std::floor(vecernice::SystemClock().Now() * vecernice::SecsPerDay) + 0.98) /
                     vecernice::SecsPerDay;
};

/// A power service that is never there: nothing here may act on the computer.
class AbsentPower final : public vecernice::PowerBackend {
public:
    void ServiceReachable(std::function<void(bool)> done) override {
        QTimer::singleShot(0, [done = std::move(done)] { done(false); });
    }
    void Suspend(vecernice::PowerReply done) override { NoAnswer(std::move(done)); }
    void Hibernate(vecernice::PowerReply done) override { NoAnswer(std::move(done)); }
    void Reboot(vecernice::PowerReply done) override { NoAnswer(std::move(done)); }
    void PowerOff(vecernice::PowerReply done) override { NoAnswer(std::move(done)); }
    void TerminateOwnSession(vecernice::PowerReply done) override { NoAnswer(std::move(done)); }

private:
    static void NoAnswer(vecernice::PowerReply done) {
        QTimer::singleShot(0, [done = std::move(done)] { done(vecernice::PowerAnswer::NoAnswer); });
    }
};

/// Desktop power managers that are never there either.
class AbsentDesktop final : public vecernice::DesktopPower {
public:
    void FindManagers(std::function<void(Managers)> done) override {
        QTimer::singleShot(0, [done = std::move(done)] { done({}); });
    }
    void InhibitGnomeSuspend(const std::string&, const std::string&,
                             vecernice::LockReply done) override {
        done(nullptr);
    }
    void InhibitPowerManagement(const std::string&, const std::string&,
                                vecernice::LockReply done) override {
        done(nullptr);
    }
};

class PaintCounter final : public QObject {
public:
    QMap<QString, int> painted;
    int total = 0;

    void Reset() {
        painted.clear();
        total = 0;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++total;
            ++painted[watched->objectName().isEmpty()
                          ? QString::fromLatin1(watched->metaObject()->className())
                          : watched->objectName()];
        }
        return false;
    }
};

/// Lets posted update requests and paints run for a while.
void Settle(int ms) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(2);
    }
}

/// Runs `ticks` ticks, moving the clock by `step` seconds before each, and
/// returns the paints they caused.
int PaintsOfTicks(vecernice::Controller& shell, SettableClock& clock, PaintCounter& counter,
                  int ticks, double step) {
    counter.Reset();
    for (int i = 0; i < ticks; ++i) {
        clock.AdvanceSeconds(step);
        shell.Timer1Timer();
        Settle(50);
    }
    return counter.total;
}

void PrintPainted(const char* phase, const PaintCounter& counter) {
    for (auto it = counter.painted.cbegin(); it != counter.painted.cend(); ++it)
        std::printf("  %s: %s x%d\n", phase, qPrintable(it.key()), it.value());
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    // The focused edit's blinking caret repaints on its own; it is not the tick's.
    QGuiApplication::styleHints()->setCursorFlashTime(0);
    SettableClock clock;
    AbsentPower power;
    AbsentDesktop desktop;
    vecernice::AlarmState alarm;
    vecernice::TrayPresence areas;
    const vecernice::ProgramPlaces places = vecernice::RunningProgramPlaces();
    vecernice::PosixFileOps files;
    vecernice::XdgLoginEntry loginEntry(places.autostartFolder, places.programFile, files);
    vecernice::VecerniceApp windows(alarm, clock, {power, desktop}, {files, loginEntry}, places,
                                    areas, vecernice::SoundModule());
    TForm1& form = windows.form1();
    form.show();
    Settle(1000);
    vecernice::Controller& shell = windows.controller();
    alarm = vecernice::bench::ArmedAnHourAhead(clock.Now());
    shell.Timer1Timer();
    Settle(300);

    PaintCounter counter;
    app.installEventFilter(&counter);
    // Timer1 and the window's own clock keep running too; with the clock held
    // still they write the same texts as well.
    const int unchanged = PaintsOfTicks(shell, clock, counter, 20, 0.0);
    PrintPainted("unchanged", counter);
    const int changed = PaintsOfTicks(shell, clock, counter, 10, 1.0);
    PrintPainted("changed", counter);
    form.hide();
    Settle(300);
    const int hidden = PaintsOfTicks(shell, clock, counter, 10, 1.0);
    PrintPainted("hidden", counter);
    app.removeEventFilter(&counter);

    std::printf("unchanged_paints=%d changed_paints=%d hidden_paints=%d\n", unchanged, changed,
                hidden);
    std::fflush(stdout);
    // Leave without the close handling: nothing of this run is to be saved.
    std::_Exit(unchanged == 0 && changed > 0 && hidden == 0 ? 0 : 1);
}
