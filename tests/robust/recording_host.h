// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "alarm/alarm_host.h"
#include "alarm/alarm_tick.h"
#include "alarm/vocabulary.h"
#include "common/clock.h"

#include <array>
#include <functional>
#include <string>
#include <utility>

namespace vecernice::testing {

/// A host that counts what the tick tells and what firing and the cancel
/// command ask of the user interface, and keeps only the latest texts, so that it holds the same
/// few bytes after a month of ticks as after one. Like the real windows it never waits: the warning
/// dialog stays open and the question keeps its continuation until the test plays the user's part.
class RecordingHost final : public AlarmHost {
public:
    /// The actions carried out, counted per event kind (0..5).
    std::array<int, 6> Actions{};
    int Warnings = 0;
    int AlarmSounds = 0;
    int Questions = 0;
    int Informations = 0;
    int Countdowns = 0; ///< ticks that told a countdown
    bool WarningDialogOpen = false;
    std::string Hint;
    std::string InfoZa;
    std::string InfoCo;
    std::string WarningLine;
    std::string LastMessage;
    /// The clock's moment at the latest warning and the latest firing.
    TDateTime WarnedAt = -1;
    TDateTime FiredAt = -1;

    explicit RecordingHost(const Clock& clock)
        : clock_(clock) {}

    [[nodiscard]] int Fired() const {
        int total = 0;
        for (const int n : Actions)
            total += n;
        return total;
    }

    /// Applies a tick's result as the program does: the countdown and the
    /// alarm-info fields, then what fired is carried out or the warning shown.
    void Apply(const TickResult& result) {
        if (!result.Countdown.empty())
            ++Countdowns;
        Hint = result.Countdown;
        InfoZa = result.Info.Za;
        InfoCo = result.Info.Co;
        if (result.Fired)
            CarryOutFiredAlarm(*result.Fired, *this, clock_);
        if (result.Warning) {
            if (result.Warning->Line)
                WarningLine = *result.Warning->Line;
            ++Warnings;
            WarnedAt = clock_.Now();
            WarningDialogOpen = true;
        }
    }

    void CloseWarningDialog() override { WarningDialogOpen = false; }
    void HideAlarmInfoWindow() override {}
    void PlayAlarmSound(const std::string&, std::function<void()> then) override {
        ++AlarmSounds;
        then();
    }
    void CarryOutEvent(const EventKindRow& kind, const std::string& message) override {
        if (kind.Value == aeMessage)
            LastMessage = message;
        Fire(kind.Value);
    }
    void AskYesNo(const std::string&, const std::string&,
                  std::function<void(bool)> answered) override {
        ++Questions;
        question_ = std::move(answered);
    }
    void ShowInformation(const std::string&, const std::string&) override { ++Informations; }

    /// Whether the question box waits for an answer.
    [[nodiscard]] bool QuestionOpen() const { return bool(question_); }
    /// Answers the open question box.
    void Answer(bool yes) { std::exchange(question_, nullptr)(yes); }

private:
    void Fire(int kind) {
        ++Actions[static_cast<std::size_t>(kind)];
        FiredAt = clock_.Now();
    }

    const Clock& clock_;
    std::function<void(bool)> question_;
};

} // namespace vecernice::testing
