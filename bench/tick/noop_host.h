// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "alarm/alarm_host.h"

#include <string>

namespace vecernice::bench {

/// A user interface that does nothing: what remains of a tick is the core's
/// own work (clock reads, comparisons, the countdown and alarm-info texts).
/// The texts it is handed are kept, so the compiler cannot drop their making.
class NoopHost final : public AlarmHost {
public:
    std::string hint;
    std::string za;
    std::string co;

    void UpdateClockLine() override {}
    void UpdateNameDayBannerOnTick() override {}
    void CloseWarningDialog() override {}
    void SetCancelItemVisible(bool) override {}
    void PlayAlarmSound(const std::string&, std::function<void()> then) override { then(); }
    void ShowMessageWindow(const std::string&) override {}
    void LogOffUser() override {}
    void EnterStandby() override {}
    void RestartComputer() override {}
    void PowerOffComputer() override {}
    void HibernateComputer() override {}
    void SetWarningLineText(const std::string&) override {}
    [[nodiscard]] int WarningLineWidth() const override { return 300; }
    void ApplyWarningDialogLayout(const WarningDialogLayout&) override {}
    void SetWarningSoundFile(const std::string&) override {}
    void ShowWarningDialog() override {}
    void SetTrayHint(const std::string& text) override { hint = text; }
    [[nodiscard]] std::string TrayHint() const override { return hint; }
    void SetAlarmInfoFields(const std::string& z, const std::string& c) override {
        za = z;
        co = c;
    }
    void ShowAlarmInfoWindow() override {}
    void HideAlarmInfoWindow() override {}
    void AskYesNo(const std::string&, const std::string&, std::function<void(bool)>) override {}
    void ShowInformation(const std::string&, const std::string&) override {}
};

} // namespace vecernice::bench
