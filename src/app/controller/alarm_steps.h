// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "alarm/alarm_host.h"
#include "alarm/alarm_info.h"
#include "alarm/alarm_state.h"
#include "alarm/alarm_tick.h"
#include "common/clock.h"

#include <QPointer>

#include <functional>
#include <string>

class QMessageBox;
class QWidget;

namespace vecernice {

class AlarmOwner;
class AlarmPower;
class AlarmSound;
class SecondaryWindows;
class TrayIcon;
class ProgramModality;
class WarningSound;

/// What a tick found, carried out in the program's windows, and the steps
/// that firing and the cancel command take: the sound, then the action; the
/// message window; the cancel question.
class AlarmSteps final : public AlarmHost {
public:
    /// What the steps reach; all of it outlives them. Boxes stand over
    /// `mainWindow`.
    struct Parts {
        AlarmOwner& alarm;
        const Clock& clock;
        QWidget& mainWindow;
        ProgramModality& modality;
        TrayIcon& ikona;
        AlarmSound& MediaPlayer1;
        WarningSound& warningPlayer; // MediaPlayer1 of Form2
        AlarmPower& power;
        SecondaryWindows& windows;
    };
    explicit AlarmSteps(Parts parts);

    /// The countdown to the views, then what fired is carried out or the
    /// warning dialog opened.
    void ApplyTick(const TickResult& result);
    /// Pushes the countdown to the tray hint and the warning dialog, and the
    /// alarm-info fields to their window where that is made.
    void ShowCountdown(const std::string& countdown, const AlarmInfoFields& info);
    /// The alarm-info window with the countdown as last shown.
    void ShowAlarmInfo();
    /// "Zrušit alarm": asks whether to disarm the alarm armed now; asked
    /// again while the question waits, the same question comes forward.
    void Zruitalarm1Click();

    /// A new alarm replaced the old one: the old one's warning dialog closes,
    /// with a cancel question over it; a warning of the new alarm comes as
    /// any warning does.
    void CloseOldAlarmsWindows();

    void CloseWarningDialog() override;
    void HideAlarmInfoWindow() override;
    void PlayAlarmSound(const std::string& path, std::function<void()> then) override;
    void CarryOutEvent(const EventKindRow& kind, const std::string& message) override;
    void AskYesNo(const std::string& text, const std::string& caption,
                  std::function<void(bool)> answered) override;
    void ShowInformation(const std::string& text, const std::string& caption) override;

private:
    const Parts parts_;
    // The countdown as last shown; the alarm-info window opens with it.
    std::string countdown_;
    // "Opravdu chcete zrušit alarm?" while it waits for an answer.
    QPointer<QMessageBox> cancelQuestion_;
};

} // namespace vecernice
