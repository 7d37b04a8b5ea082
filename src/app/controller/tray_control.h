// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <string>

class TForm1;

namespace vecernice {

class NotificationAreas;
class TrayIcon;

/// The tray icon ikona with its menu PopupMenu1, and the main window's way
/// into the tray and back: Obnovit1's caption and picture, hiding and
/// showing, and a minimised window where there is no tray.
class TrayControl final : public QObject {
    Q_OBJECT

public:
    enum class Obnovit1State { Minimise, Restore };

    /// Makes the icon (not shown yet) for `areas`. `programFolder` holds the menu's
    /// pictures; `showError` shows the general error box.
    TrayControl(TForm1& mainWindow, NotificationAreas& areas, std::string programFolder,
                std::function<void(const QString&)> showError, QObject* parent);

    /// The icon, whose menu commands the controller connects.
    [[nodiscard]] TrayIcon& Icon() { return ikona_; }
    /// Puts the icon into the notification area once, after `writeHint`.
    void ShowIcon(const std::function<void()>& writeHint);
    /// Caption and picture of the first tray item; false when the picture
    /// could not be loaded (reported, the old picture stays).
    [[nodiscard]] bool SetObnovit1(Obnovit1State state);

    /// Takes the main window off the screen and the task bar into the tray;
    /// without a tray it is minimised instead, so that it stays reachable.
    void HideMainForm();
    /// Shows the main window, restored and in front.
    void ShowMainForm();
    /// True while the main window is on the screen (neither hidden nor
    /// minimised), as the window manager has it.
    [[nodiscard]] bool MainFormShown() const;
    /// In the tray without the window ever shown: with no tray, shows it the
    /// way HideMainForm leaves a window when there is none.
    void KeepReachable();

    void Obnovit1Click();
    /// The main window was minimised with its button: into the tray.
    void Timer2Timer();
    /// The minimised main window was restored.
    void Timer3Timer();

private:
    void TrayAvailabilityChanged(bool available);
    /// Obnovit1 as the window really is, which a compositor that ignores a
    /// request to minimise leaves on the screen.
    void TellObnovit1();

    TForm1& Form1;
    const std::string programFolder_;
    const std::function<void(const QString&)> showError_;
    TrayIcon& ikona_;
    bool iconShown_ = false;
    Obnovit1State obnovit1_ = Obnovit1State::Minimise;
    // Minimised for want of a tray, as far as the program asked: the
    // window manager may have left it on the screen all the same.
    bool minimiseAsked_ = false;
};

} // namespace vecernice
