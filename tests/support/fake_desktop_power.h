// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "system/desktop_power.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace vecernice::testing {

/// The desktop's power managers as a test sets them: which run, and whether
/// their answers come at once or wait for the test. Records each request and
/// each lock let go.
class FakeDesktopPower final : public DesktopPower {
public:
    Managers running;
    /// Answers wait in `waiting` until the test runs them.
    bool answersWait = false;
    std::vector<std::function<void()>> waiting;
    std::vector<std::string> calls;

    void FindManagers(std::function<void(Managers)> done) override {
        Answer([this, done = std::move(done)] { done(running); });
    }
    void InhibitGnomeSuspend(const std::string& appId, const std::string& why,
                             LockReply done) override {
        calls.push_back("gnome " + appId + " " + why);
        Grant("gnome " + why, std::move(done));
    }
    void InhibitPowerManagement(const std::string& who, const std::string& why,
                                LockReply done) override {
        calls.push_back("power management " + who + " " + why);
        Grant("power management " + why, std::move(done));
    }

private:
    class Lock final : public SleepLock {
    public:
        Lock(std::vector<std::string>& calls, std::string name)
            : calls_(calls)
            , name_(std::move(name)) {}
        ~Lock() override { calls_.push_back("release " + name_); }

    private:
        std::vector<std::string>& calls_;
        const std::string name_;
    };

    void Answer(std::function<void()> answer) {
        if (answersWait)
            waiting.push_back(std::move(answer));
        else
            answer();
    }
    void Grant(std::string name, LockReply done) {
        Answer([this, name = std::move(name), done = std::move(done)] {
            done(std::make_unique<Lock>(calls, name));
        });
    }
};

} // namespace vecernice::testing
