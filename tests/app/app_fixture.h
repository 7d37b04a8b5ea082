// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/controller/controller.h"
#include "app/instance/start_commands.h"
#include "app/instance/vecernice_app.h"
#include "app/vecernice.h"
#include "common/datetime.h"
#include "platform/linux/posix_file_ops.h"
#include "platform/linux/user_places.h"
#include "platform/linux/xdg_login_entry.h"
#include "support/fake_clock.h"
#include "support/fake_desktop_power.h"
#include "support/fake_notification_areas.h"
#include "support/tray_menu.h"
#include "system/power_backend.h"
#include "system/sound_module.h"
#include "windows/infooalarmu.h"
#include "windows/message_box.h"
#include "windows/oaplikaci.h"
#include "windows/tray_icon.h"
#include "windows/upozorneni.h"
#include "windows/zprava.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

/// A power service that records the requests it gets and answers each one
/// only when the test says so; absent unless a test makes it reachable, and
/// then it accepts every request.
/// One second as a fraction of the day, the unit of the program's clock.
inline constexpr double Second = 1.0 / vecernice::SecsPerDay;

class RecordingPower final : public vecernice::PowerBackend {
public:
    bool reachable = false;
    QStringList requests;
    /// Whether the service was reached at all: "is it there", or a request.
    int questions = 0;

    void ServiceReachable(std::function<void(bool)> done) override {
        ++questions;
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
        ++questions;
        requests << QString::fromLatin1(request);
        waiting_.push_back([this, done = std::move(done)] {
            // What the system's bus says when the service is not there.
            done(reachable ? vecernice::PowerOutcome(vecernice::PowerAnswer::Accepted)
                           : vecernice::PowerOutcome(vecernice::PowerAnswer::NoAnswer,
                                                     vecernice::PowerRefusal::NoService));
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
    /// No desktop power manager runs unless a test says so.
    vecernice::testing::FakeDesktopPower desktopPower;
    vecernice::testing::FakeNotificationAreas areas;
    /// The one alarm, which the program is given as it is given the clock.
    vecernice::AlarmState alarm;
    /// The program's players, unless a test gives its own before Create.
    std::optional<vecernice::SoundPlayers> sounds;
    /// The store's files and login entry, as the program writes them.
    vecernice::PosixFileOps files;
    std::unique_ptr<vecernice::XdgLoginEntry> loginEntry;
    std::unique_ptr<vecernice::VecerniceApp> app;
    std::unique_ptr<QSignalSpy> terminated;
    bool trayPresent = true;

    /// The program's files where the build puts them, its settings and its
    /// login entry in the temporary folder.
    vecernice::ProgramPlaces places{
        vecernice::ProgramFolder(), (home.path() + "/config/vecernice").toStdString(),
        vecernice::UserName(), (home.path() + "/config/autostart").toStdString(),
        vecernice::ProgramFile()};

    /// Runs the program from a folder of its own that holds the data files
    /// beside the program except `missing` (paths inside the folder). Call
    /// before Create.
    void UseProgramFolderWithout(const QStringList& missing) {
        const QString source = QString::fromStdString(vecernice::ProgramFolder());
        const QString folder = home.path() + "/program";
        QVERIFY(QDir().mkpath(folder + "/bmp"));
        for (const char* name :
             {"names.dat", "ReadMe.txt", "bmp/obnovit.bmp", "bmp/minimalizovat.bmp"}) {
            const QString file = QLatin1String(name);
            QVERIFY2(QFile::exists(source + '/' + file), name);
            if (!missing.contains(file))
                QVERIFY2(QFile::copy(source + '/' + file, folder + '/' + file), name);
        }
        places.programFolder = folder.toStdString();
    }

    /// The config folder the program writes to.
    [[nodiscard]] QString ConfigFolder() const {
        return QString::fromStdString(places.configFolder);
    }

    void Create() {
        loginEntry = std::make_unique<vecernice::XdgLoginEntry>(places.autostartFolder,
                                                                places.programFile, files);
        app = std::make_unique<vecernice::VecerniceApp>(
            alarm, clock, vecernice::PowerServices{power, desktopPower},
            vecernice::StoreBackends{files, *loginEntry}, places, areas,
            sounds ? *sounds : vecernice::SoundModule());
        areas.SetXEmbedTray(trayPresent);
        terminated =
            std::make_unique<QSignalSpy>(&shell(), &vecernice::Controller::terminateRequested);
    }

    /// A program made and shown with everything as the build leaves it.
    static std::unique_ptr<AppFixture> Running() {
        auto fixture = std::make_unique<AppFixture>();
        fixture->Create();
        fixture->Show();
        return fixture;
    }

    void Show() {
        form1().show();
        QVERIFY(QTest::qWaitForWindowExposed(&form1()));
    }

    TForm1& form1() { return app->form1(); }
    /// The controller: the alarm's tick, the tray and the secondary windows.
    vecernice::Controller& shell() { return app->controller(); }
    /// The tray icon ikona, as the program made it.
    vecernice::TrayIcon& ikona() {
        auto* const icon = shell().findChild<vecernice::TrayIcon*>();
        if (!icon)
            qFatal("the program has no tray icon");
        return *icon;
    }

    /// A secondary window of the program, once the program has made it.
    template <typename Window>
    static Window* Made() {
        const auto windows = QApplication::topLevelWidgets();
        for (QWidget* window : windows)
            if (auto* made = qobject_cast<Window*>(window))
                return made;
        return nullptr;
    }
    template <typename Window>
    static Window& Existing() {
        Window* const made = Made<Window>();
        if (!made)
            qFatal("%s has not been made", Window::staticMetaObject.className());
        return *made;
    }
    /// Whether the window is made and shown.
    template <typename Window>
    static bool Shown() {
        const Window* const made = Made<Window>();
        return made && made->isVisible();
    }
    vecernice::TForm2& form2() { return Existing<vecernice::TForm2>(); }
    vecernice::TForm3& form3() { return Existing<vecernice::TForm3>(); }
    vecernice::TForm4& form4() { return Existing<vecernice::TForm4>(); }
    vecernice::TForm5& form5() { return Existing<vecernice::TForm5>(); }
    /// True while the main window is shown (neither hidden nor minimised).
    bool MainFormShown() { return form1().isVisible() && !form1().isMinimized(); }

    /// Arms the alarm without the editor, `alarmInSeconds` from the clock's now.
    void ArmDirectly(int kind, double alarmInSeconds, double leadSeconds,
                     const std::string& text = {}) {
        alarm.AlarmActive = true;
        alarm.WarningPending = leadSeconds > 0;
        alarm.EventKind = kind;
        alarm.MessageText = text;
        alarm.AlarmTime = clock.Now() + alarmInSeconds / vecernice::SecsPerDay;
        alarm.LeadTime = leadSeconds / vecernice::SecsPerDay;
    }

    /// Has the program make its four secondary windows the way the user
    /// meets them (a warning, the message it leads to, About, the alarm
    /// information), and closes them again.
    void MakeSecondaryWindows() {
        ArmDirectly(vecernice::aeMessage, 1, 2, "Barvy");
        shell().Timer1Timer();
        clock.AdvanceSeconds(1);
        shell().Timer1Timer();
        form3().close();
        vecernice::testing::TrayItem("Oaplikaci1")->trigger();
        form4().close();
        Q_EMIT ikona().clicked();
        form5().close();
    }

    template <typename T = QWidget>
    T* child(const char* name) {
        return form1().findChild<T*>(QLatin1String(name));
    }

    // The editor as the user changes it.
    void Type(const char* edit, const QString& text) { child<QLineEdit>(edit)->setText(text); }
    void Tick(const char* box, bool ticked) { child<QCheckBox>(box)->setChecked(ticked); }
    /// Picks an item of a drop-down list: the selection changes, then the
    /// list reports the pick, as a pick with the mouse does.
    void Choose(const char* list, int item) {
        auto* const combo = child<QComboBox>(list);
        combo->setCurrentIndex(item);
        Q_EMIT combo->activated(item);
    }
    /// The alarm time (or the delay) in the editor; the date fields keep
    /// what they hold.
    void TypeTime(int hour, int minute, int second) {
        Type("Edit1", QString::number(hour));
        Type("Edit2", QString::number(minute));
        Type("Edit3", QString::number(second));
    }
};
