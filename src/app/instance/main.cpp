// SPDX-License-Identifier: GPL-3.0-or-later
#include "alarm/alarm_cancel.h"
#include "alarm/arming.h"
#include "alarm/command_line.h"
#include "alarm/vocabulary.h"
#include "app/controller/controller.h"
#include "app/instance/single_program.h"
#include "app/instance/start_commands.h"
#include "app/instance/stored_alarm_commands.h"
#include "app/instance/vecernice_app.h"
#include "app/vecernice.h"
#include "platform/linux/bus_hand_over.h"
#include "platform/linux/bus_service.h"
#include "platform/linux/posix_file_ops.h"
#include "platform/linux/session_end_watcher.h"
#include "platform/linux/user_places.h"
#include "platform/linux/xdg_login_entry.h"
#include "platform/session_platform.h"
#include "platform/tray_presence.h"
#include "platform/window_roles.h"
#include "system/desktop_power_backend.h"
#include "system/logind_backend.h"
#include "system/sound_module.h"
#include "windows/translation.h"
#include "windows/window_look.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace {

using vecernice::CommandAction;
using vecernice::CommandLine;

// The C streams, not the C++ ones: a program that includes <iostream> pays
// for setting its streams up at every start, before the window.
void PrintLine(std::FILE* stream, std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stream);
    std::fputc('\n', stream);
}

/// The program with its windows: the session's one, unless another start won
/// the name meanwhile.
int RunProgram(char* programName, const CommandLine& line, const vecernice::ArmingFields& fields,
               const vecernice::Clock& clock, vecernice::ProgramHandOver& handOver) {
    const bool platformChosenHere = vecernice::PreferXWayland();
    // The options are the program's: none of them, nor a value such as a
    // message "-reverse", goes to Qt.
    int qtArgc = 1;
    char* qtArgv[] = {programName, nullptr};
    QApplication app(qtArgc, qtArgv);
    vecernice::InstallWindowRoles();
    // Programs started from here (the ReadMe viewer) choose for themselves.
    if (platformChosenHere)
        qunsetenv("QT_QPA_PLATFORM");
    // The application's title. Not the display name: Qt would append that to
    // every window caption ("Vecernice 1.1 CZ — Vecernice").
    QApplication::setApplicationName(QStringLiteral("Vecernice"));
    // The desktop entry's name, so that the task bar and a Wayland compositor
    // find the program's icon and name.
    QApplication::setDesktopFileName(QStringLiteral("cz.vecernice.Vecernice"));
    // Every window's frame shows the program's icon, not only the main window's.
    // The sizes for task switchers follow with the tray icon, after the main
    // window's first paint.
    QApplication::setWindowIcon(vecernice::SmallProgramIcon());
    // The program ends through its own commands, not when its windows close.
    QApplication::setQuitOnLastWindowClosed(false);
    (void)vecernice::InstallQtTranslation(app);

    // Asked for before the windows are built and answered while they are, so
    // that the start waits for the bus only when it is slower than that.
    vecernice::BusService busService(clock);
    vecernice::ProgramService& bus = busService;
    bus.RequestName();

    vecernice::LogindBackend power;
    vecernice::DesktopPowerBackend desktopPower;
    vecernice::AlarmState alarm;
    vecernice::TrayPresence areas;
    const vecernice::ProgramPlaces places = vecernice::RunningProgramPlaces();
    vecernice::PosixFileOps files;
    vecernice::XdgLoginEntry loginEntry(places.autostartFolder, places.programFile, files);
    vecernice::VecerniceApp windows(alarm, clock, {power, desktopPower}, {files, loginEntry},
                                    places, areas, vecernice::SoundModule());
    vecernice::Controller& controller = windows.controller();
    QObject::connect(&controller, &vecernice::Controller::terminateRequested, &app,
                     [] { QCoreApplication::exit(0); });

    // Nothing has read the store yet: a start that loses the name to another
    // one hands its request over and leaves the store alone.
    bus.Serve(controller.Commands());
    if (bus.NameClaim() == vecernice::ProgramService::Claim::Taken)
        if (const auto status = handOver.HandOver(line))
            return *status;

    vecernice::SessionEndWatcher sessionEnd;
    windows.WatchSessionEnd(sessionEnd);
    switch (line.Action) {
    case CommandAction::Login:
        if (!controller.Commands().StartInTray())
            // Nothing to wait for: the close handling removes the login entry.
            QTimer::singleShot(0, &controller, &vecernice::Controller::Konec1Click);
        break;
    case CommandAction::Arm:
        if (const auto refusal = controller.Commands().ArmFromCommandLine(fields)) {
            PrintLine(stderr, refusal->Text);
            return 1;
        }
        break;
    default:
        windows.form1().show();
        break;
    }
    app.exec();
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    const auto parsed =
        vecernice::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (const auto* error = std::get_if<vecernice::UsageError>(&parsed)) {
        PrintLine(stderr, error->Text);
        PrintLine(stderr, vecernice::HelpHint);
        return 2;
    }
    const CommandLine& line = std::get<CommandLine>(parsed);
    if (line.Action == CommandAction::Help) {
        const std::string help = vecernice::HelpText();
        std::fwrite(help.data(), 1, help.size(), stdout);
        return 0;
    }
    if (line.Action == CommandAction::Version) {
        PrintLine(stdout, vecernice::IdleHint);
        return 0;
    }
    // A program already runs in this session: it does what is asked.
    vecernice::BusHandOver handOver;
    if (const auto status = handOver.HandOver(line))
        return *status;

    vecernice::SystemClock clock;
    vecernice::ArmingFields fields;
    switch (line.Action) {
    case CommandAction::Status:
        PrintLine(stdout, vecernice::StoredAlarmStatus(vecernice::RunningProgramPlaces(), clock));
        return 0;
    case CommandAction::Cancel: {
        const vecernice::ProgramPlaces places = vecernice::RunningProgramPlaces();
        vecernice::PosixFileOps files;
        vecernice::XdgLoginEntry loginEntry(places.autostartFolder, places.programFile, files);
        const auto done = vecernice::CancelStoredAlarm(places, clock, {files, loginEntry});
        if (!done.failure.empty()) {
            PrintLine(stderr, done.failure);
            return 1;
        }
        PrintLine(stdout, done.cancelled ? vecernice::CancelDoneText : vecernice::AlarmNotSetText);
        return 0;
    }
    case CommandAction::Arm: {
        // A refused alarm starts nothing.
        fields =
            std::get<vecernice::ArmingFields>(vecernice::ArmingFieldsFor(line.Arming, clock.Now()));
        const auto checked = vecernice::CheckArming(fields, clock);
        if (const auto* refusal = std::get_if<vecernice::ArmingRefusal>(&checked)) {
            PrintLine(stderr, refusal->Text);
            return 1;
        }
        break;
    }
    default:
        break;
    }
    return RunProgram(argv[0], line, fields, clock, handOver);
}
