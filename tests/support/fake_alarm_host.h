#pragma once

#include "alarm/alarm_host.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace vecernice::testing {

/// Records every call in order, as "Name" or "Name(argument)". The modal calls
/// run a test's hook once (for instance a nested tick) before they return.
class FakeAlarmHost final : public AlarmHost {
public:
    // What the test sets up.
    int label1Width = 300;
    bool answerYes = false;
    bool alarmSoundFails = false;
    std::function<void()> insideWarningDialog;
    std::function<void()> insideSoundFailureBox;
    std::function<void()> insideQuestion;
    std::function<void()> insideInformation;

    // What the test reads back.
    std::vector<std::string> calls;
    std::string hint;
    std::string za;
    std::string co;
    std::string label1Text = "as designed";
    std::string warningSoundFile;
    WarningDialogLayout layout;
    bool warningDialogShown = false;
    bool cancelItemVisible = false;
    bool alarmInfoVisible = false;

    /// The recorded calls whose name starts with the prefix.
    [[nodiscard]] std::vector<std::string> CallsStartingWith(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const auto& c : calls)
            if (c.rfind(prefix, 0) == 0)
                out.push_back(c);
        return out;
    }

    void UpdateClockLine() override { Log("UpdateClockLine"); }
    void UpdateNameDayBannerOnTick() override { Log("UpdateNameDayBannerOnTick"); }
    void CloseWarningDialog() override {
        Log("CloseWarningDialog");
        warningDialogShown = false;
    }
    void SetCancelItemVisible(bool visible) override {
        Log("SetCancelItemVisible", visible ? "true" : "false");
        cancelItemVisible = visible;
    }
    void PlayAlarmSound(const std::string& path) override {
        Log("PlayAlarmSound", path);
        if (alarmSoundFails) {
            Log("SoundFailureBox");
            RunOnce(insideSoundFailureBox);
            Log("SoundFailureBox closed");
        }
    }
    void ShowMessageWindow(const std::string& text) override { Log("ShowMessageWindow", text); }
    void LogOffUser() override { Log("LogOffUser"); }
    void EnterStandby() override { Log("EnterStandby"); }
    void RestartComputer() override { Log("RestartComputer"); }
    void PowerOffComputer() override { Log("PowerOffComputer"); }
    void HibernateComputer() override { Log("HibernateComputer"); }
    void SetWarningLineText(const std::string& text) override {
        Log("SetWarningLineText", text);
        label1Text = text;
    }
    [[nodiscard]] int WarningLineWidth() const override { return label1Width; }
    void ApplyWarningDialogLayout(const WarningDialogLayout& l) override {
        Log("ApplyWarningDialogLayout", std::to_string(l.DialogWidth));
        layout = l;
    }
    void SetWarningSoundFile(const std::string& path) override {
        Log("SetWarningSoundFile", path);
        warningSoundFile = path;
    }
    void ShowWarningDialogModal() override {
        Log("ShowWarningDialogModal");
        warningDialogShown = true;
        RunOnce(insideWarningDialog);
        // The user presses OK unless something closed the dialog meanwhile.
        warningDialogShown = false;
        Log("WarningDialog closed");
    }
    void SetTrayHint(const std::string& text) override {
        Log("SetTrayHint", text);
        hint = text;
    }
    [[nodiscard]] std::string TrayHint() const override { return hint; }
    void SetAlarmInfoFields(const std::string& newZa, const std::string& newCo) override {
        Log("SetAlarmInfoFields", newZa + " | " + newCo);
        za = newZa;
        co = newCo;
    }
    void ShowAlarmInfoWindow() override {
        Log("ShowAlarmInfoWindow");
        alarmInfoVisible = true;
    }
    void HideAlarmInfoWindow() override {
        Log("HideAlarmInfoWindow");
        alarmInfoVisible = false;
    }
    [[nodiscard]] bool AskYesNo(const std::string& text, const std::string& caption) override {
        Log("AskYesNo", text + " | " + caption);
        RunOnce(insideQuestion);
        return answerYes;
    }
    void ShowInformation(const std::string& text, const std::string& caption) override {
        Log("ShowInformation", text + " | " + caption);
        RunOnce(insideInformation);
    }

private:
    void Log(const std::string& name) { calls.push_back(name); }
    void Log(const std::string& name, const std::string& argument) {
        calls.push_back(name + "(" + argument + ")");
    }
    static void RunOnce(std::function<void()>& hook) {
        if (auto f = std::exchange(hook, nullptr))
            f();
    }
};

} // namespace vecernice::testing
