#pragma once

#include "app/vecernice.h"
#include "app/vecernice_app.h"
#include "support/fake_clock.h"
#include "system/power_backend.h"
#include "windows/message_box.h"
#include "windows/tray_icon.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

/// A power service that records the requests it gets; absent unless a test
/// makes it reachable, and then it accepts every request.
class RecordingPower final : public vecernice::PowerBackend {
public:
    bool reachable = false;
    QStringList requests;

    bool ServiceReachable() override { return reachable; }
    vecernice::PowerAnswer Suspend() override { return Answer("Suspend"); }
    vecernice::PowerAnswer Hibernate() override { return Answer("Hibernate"); }
    vecernice::PowerAnswer Reboot() override { return Answer("Reboot"); }
    vecernice::PowerAnswer PowerOff() override { return Answer("PowerOff"); }
    vecernice::PowerAnswer TerminateOwnSession() override { return Answer("TerminateOwnSession"); }

private:
    vecernice::PowerAnswer Answer(const char* request) {
        requests << QString::fromLatin1(request);
        return reachable ? vecernice::PowerAnswer::Accepted : vecernice::PowerAnswer::NoAnswer;
    }
};

/// The whole program's windows on a fake clock, with its settings in a
/// temporary folder and a tray whose presence the test decides.
struct AppFixture {
    QTemporaryDir home;
    vecernice::testing::FakeClock clock{vecernice::testing::FakeClock::At(2030, 6, 10, 12, 0, 0)};
    RecordingPower power;
    std::unique_ptr<VecerniceApp> app;
    std::unique_ptr<QSignalSpy> terminated;
    bool trayPresent = true;

    AppFixture() {
        qputenv("HOME", home.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toUtf8());
    }

    /// The config folder the program writes to.
    [[nodiscard]] QString ConfigFolder() const { return home.path() + "/config/vecernice"; }

    void Create() {
        app = std::make_unique<VecerniceApp>(clock, power);
        form1().ikona().SetAvailabilityProbe([this] { return trayPresent; });
        terminated = std::make_unique<QSignalSpy>(&form1(), &TForm1::terminateRequested);
    }

    void Show() {
        form1().show();
        QVERIFY(QTest::qWaitForWindowExposed(&form1()));
    }

    TForm1& form1() { return app->form1(); }

    template <typename T = QWidget>
    T* child(const char* name) {
        return form1().findChild<T*>(QLatin1String(name));
    }
};
