// SPDX-License-Identifier: GPL-3.0-or-later
// Shows every window of the library and the tray menu, and saves each as it
// appears on the screen, frame included: windows_screenshots <folder>.
#include "support/fake_notification_areas.h"
#include "support/tray_menu.h"
#include "windows/infooalarmu.h"
#include "windows/oaplikaci.h"
#include "windows/tray_icon.h"
#include "windows/upozorneni.h"
#include "windows/window_look.h"
#include "windows/zprava.h"

#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QScreen>
#include <QTest>

using namespace vecernice;

namespace {

// Takes the four windows and the tray menu with sample texts, gives the windows one background
// colour, and writes each picture as a PNG into the folder from the command line, or the current
// one. Shoot shows a window, copies its rectangle from the screen and hides it again, so that it
// does not cover the next. main gathers the results in one flag, which decides the exit code.
bool Shoot(QWidget* window, const QString& file) {
    window->show();
    window->raise();
    QTest::qWait(700);
    const QRect frame = window->frameGeometry();
    // Window id 0 grabs the screen itself, so the window manager's frame is in the picture;
    // QWidget::grab() would leave it out.
    const QPixmap shot =
        window->screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
    window->hide();
    return shot.save(file);
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    // The name, not a display name: Qt would append a display name to every caption.
    QApplication::setApplicationName(QStringLiteral("Vecernice"));
    const QDir folder(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("."));
    const QColor skyBlue(166, 202, 240);

    testing::FakeNotificationAreas areas;
    TrayIcon tray(areas);
    TForm2 warning;
    warning.SetWarningLine(
        QStringLiteral("Upozornění: za                   bude odhlášen aktuální uživatel"));
    warning.SetCountdown(QStringLiteral("0:09:58"));
    TForm3 message;
    message.ShowMessage(QStringLiteral("Vyndat koláč z trouby a zalít čaj."));
    message.hide();
    TForm4 about;
    TForm5 info;
    info.SetRemaining(QStringLiteral("1 den, 10:15:20"));
    info.SetEvent(QStringLiteral("Vypnutí počítače"));

    bool ok = true;
    for (QWidget* window : std::initializer_list<QWidget*>{&warning, &message, &about, &info})
        ApplyWindowColour(window, skyBlue);
    // On a bool, &= does not short-circuit: after a failed save the other pictures are still
    // taken, and the exit code is 1.
    ok &= Shoot(&warning, folder.filePath(QStringLiteral("warning.png")));
    ok &= Shoot(&message, folder.filePath(QStringLiteral("message.png")));
    ok &= Shoot(&about, folder.filePath(QStringLiteral("about.png")));
    ok &= Shoot(&info, folder.filePath(QStringLiteral("alarm-info.png")));

    tray.SetZruitalarm1Visible(true);
    tray.SetObnovit1Caption(QStringLiteral("Obnovit"));
    // popup() returns at once, unlike exec(), so the wait and the grab run while the menu is open.
    testing::PopupMenu1()->popup(QPoint(40, 40));
    QTest::qWait(700);
    ok &= testing::PopupMenu1()->grab().save(folder.filePath(QStringLiteral("tray-menu.png")));
    return ok ? 0 : 1;
}
