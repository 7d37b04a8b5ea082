// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/controller.h"
#include "app/vecernice.h"
#include "app/vecernice_app.h"
#include "system/logind_backend.h"
#include "windows/session_platform.h"
#include "windows/translation.h"
#include "windows/window_look.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    const bool platformChosenHere = vecernice::PreferXWayland();
    QApplication app(argc, argv);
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

    vecernice::SystemClock clock;
    vecernice::LogindBackend power;
    VecerniceApp windows(clock, power, vecernice::RunningProgramPlaces());
    QObject::connect(&windows.controller(), &vecernice::Controller::terminateRequested, &app,
                     [] { QCoreApplication::exit(0); });
    windows.WatchSessionEnd();
    windows.form1().show();
    app.exec();
    return 0;
}
