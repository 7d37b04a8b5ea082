#pragma once

#include "app/controller.h"
#include "app/vecernice.h"
#include "app/vecernice_app.h"
#include "common/paths.h"
#include "support/fake_clock.h"
#include "system/power_backend.h"
#include "windows/message_box.h"
#include "windows/tray_icon.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <deque>
#include <functional>
#include <memory>
#include <utility>

/// A power service that records the requests it gets and answers each one
/// only when the test says so; absent unless a test makes it reachable, and
/// then it accepts every request.
class RecordingPower final : public vecernice::PowerBackend {
public:
    bool reachable = false;
    QStringList requests;

    void ServiceReachable(std::function<void(bool)> done) override {
        waiting_.push_back([this, done = std::move(done)] { done(reachable); });
    }
    void Suspend(vecernice::PowerReply done) override { Request("Suspend", std::move(done)); }
    void Hibernate(vecernice::PowerReply done) override { Request("Hibernate", std::move(done)); }
    void Reboot(vecernice::PowerReply done) override { Request("Reboot", std::move(done)); }
    void PowerOff(vecernice::PowerReply done) override { Request("PowerOff", std::move(done)); }
    void TerminateOwnSession(vecernice::PowerReply done) override {
        Request("TerminateOwnSession", std::move(done));
    }

    /// Answers the oldest question still waiting; false when none waits.
    bool AnswerNext() {
        if (waiting_.empty())
            return false;
        const auto answer = std::move(waiting_.front());
        waiting_.pop_front();
        answer();
        return true;
    }

private:
    void Request(const char* request, vecernice::PowerReply done) {
        requests << QString::fromLatin1(request);
        waiting_.push_back([this, done = std::move(done)] {
            done(reachable ? vecernice::PowerAnswer::Accepted : vecernice::PowerAnswer::NoAnswer);
        });
    }

    std::deque<std::function<void()>> waiting_;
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

    /// The program's files where the build puts them, its settings in the
    /// temporary folder.
    vecernice::ProgramPlaces places{vecernice::ProgramFolder(),
                                    (home.path() + "/config/vecernice").toStdString(),
                                    vecernice::UserName()};

    /// The config folder the program writes to.
    [[nodiscard]] QString ConfigFolder() const {
        return QString::fromStdString(places.configFolder);
    }

    void Create() {
        app = std::make_unique<VecerniceApp>(clock, power, places);
        shell().ikona().SetPresenceForTest(trayPresent);
        terminated =
            std::make_unique<QSignalSpy>(&shell(), &vecernice::Controller::terminateRequested);
    }

    void Show() {
        form1().show();
        QVERIFY(QTest::qWaitForWindowExposed(&form1()));
    }

    TForm1& form1() { return app->form1(); }
    /// The controller: the alarm, its tick, the tray and the secondary windows.
    vecernice::Controller& shell() { return app->controller(); }

    template <typename T = QWidget>
    T* child(const char* name) {
        return form1().findChild<T*>(QLatin1String(name));
    }
};
