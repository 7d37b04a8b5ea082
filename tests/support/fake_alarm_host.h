// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "alarm/alarm_host.h"
#include "alarm/vocabulary.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace vecernice::testing {

/// Records every call in order, as "Name" or "Name(argument)". Like the real
/// program it never waits: the boxes stay open, holding their continuations,
/// until the test answers them.
class FakeAlarmHost final : public AlarmHost {
public:
    // What the test sets up.
    bool alarmSoundFails = false;

    // What the test reads back.
    std::vector<std::string> calls;
    bool warningDialogShown = false;
    bool alarmInfoVisible = true;

    /// The recorded calls whose name starts with the prefix.
    [[nodiscard]] std::vector<std::string> CallsStartingWith(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const auto& c : calls)
            if (c.rfind(prefix, 0) == 0)
                out.push_back(c);
        return out;
    }

    void CloseWarningDialog() override {
        Log("CloseWarningDialog");
        warningDialogShown = false;
    }
    void HideAlarmInfoWindow() override {
        Log("HideAlarmInfoWindow");
        alarmInfoVisible = false;
    }
    void PlayAlarmSound(const std::string& path, std::function<void()> then) override {
        Log("PlayAlarmSound", path);
        if (!alarmSoundFails) {
            then();
            return;
        }
        Log("SoundFailureBox");
        soundFailureBox_ = std::move(then);
    }
    /// Logged by the operation that carries the kind out: "ShowMessageWindow"
    /// with the text, or the power action's name.
    void CarryOutEvent(const EventKindRow& kind, const std::string& message) override {
        static const char* const Operations[] = {"ShowMessageWindow", "LogOffUser",
                                                 "EnterStandby",      "RestartComputer",
                                                 "PowerOffComputer",  "HibernateComputer"};
        if (kind.Value == aeMessage)
            Log(Operations[kind.Value], message);
        else
            Log(Operations[kind.Value]);
    }
    void AskYesNo(const std::string& text, const std::string& caption,
                  std::function<void(bool)> answered) override {
        Log("AskYesNo", text + " | " + caption);
        question_ = std::move(answered);
    }
    void ShowInformation(const std::string& text, const std::string& caption) override {
        Log("ShowInformation", text + " | " + caption);
    }

    // The user's side.

    /// Whether the question box is open, waiting for an answer.
    [[nodiscard]] bool QuestionOpen() const { return bool(question_); }
    /// Answers the open question box.
    void Answer(bool yes) { std::exchange(question_, nullptr)(yes); }
    /// Whether the sound-failure box is open.
    [[nodiscard]] bool SoundFailureBoxOpen() const { return bool(soundFailureBox_); }
    /// Presses OK on the sound-failure box.
    void DismissSoundFailureBox() {
        Log("SoundFailureBox closed");
        std::exchange(soundFailureBox_, nullptr)();
    }

private:
    void Log(const std::string& name) { calls.push_back(name); }
    void Log(const std::string& name, const std::string& argument) {
        calls.push_back(name + "(" + argument + ")");
    }

    std::function<void(bool)> question_;
    std::function<void()> soundFailureBox_;
};

} // namespace vecernice::testing
