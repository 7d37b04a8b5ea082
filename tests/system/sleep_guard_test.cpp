// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/fake_desktop_power.h"
#include "system/sleep_guard.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace vecernice {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using testing::FakeDesktopPower;
using ::testing::Not;
using Calls = std::vector<std::string>;

/// The system's locks: every request and every lock let go goes into one
/// list; answers come at once or wait for the test.
class SystemLocks final : public PowerBackend {
public:
    Calls calls;
    bool answersWait = false;
    std::vector<std::function<void()>> waiting;

    void ServiceReachable(std::function<void(bool)>) override {}
    void Suspend(PowerReply) override {}
    void Hibernate(PowerReply) override {}
    void Reboot(PowerReply) override {}
    void PowerOff(PowerReply) override {}
    void TerminateOwnSession(PowerReply) override {}
    void InhibitIdle(const std::string& who, const std::string& why, LockReply done) override {
        Grant("idle " + who + " " + why, std::move(done));
    }
    void DelaySleep(const std::string& who, const std::string& why, LockReply done) override {
        Grant("delay " + who + " " + why, std::move(done));
    }

private:
    class Lock final : public SleepLock {
    public:
        Lock(Calls& calls, std::string name)
            : calls_(calls)
            , name_(std::move(name)) {}
        ~Lock() override { calls_.push_back("release " + name_); }

    private:
        Calls& calls_;
        const std::string name_;
    };

    void Grant(std::string name, LockReply done) {
        calls.push_back(name);
        auto answer = [this, name = std::move(name), done = std::move(done)] {
            done(std::make_unique<Lock>(calls, name));
        };
        if (answersWait)
            waiting.push_back(std::move(answer));
        else
            answer();
    }
};

struct Guarded {
    SystemLocks system;
    FakeDesktopPower desktop;
    SleepGuard guard{system, desktop, {"Vecernice", "cz.vecernice.Vecernice"}};
};

// Each desktop gets the inhibition its manager honours; the system's idle
// lock only where no manager runs. The delay lock on sleep comes in every case.
TEST(SleepGuard, EachDesktopGetsWhatItsManagerHonours) {
    struct Case {
        const char* desktop;
        DesktopPower::Managers running;
        Calls desktopCalls;
        Calls systemCalls;
    };
    const Case cases[] = {
        {"none", {false, false}, {}, {"idle Vecernice A", "delay Vecernice A"}},
        {"GNOME", {true, false}, {"gnome cz.vecernice.Vecernice A"}, {"delay Vecernice A"}},
        {"KDE or XFCE", {false, true}, {"power management Vecernice A"}, {"delay Vecernice A"}},
        {"both",
         {true, true},
         {"gnome cz.vecernice.Vecernice A", "power management Vecernice A"},
         {"delay Vecernice A"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.desktop);
        Guarded g;
        g.desktop.running = c.running;
        g.guard.KeepAwake("A");
        EXPECT_EQ(g.desktop.calls, c.desktopCalls);
        EXPECT_EQ(g.system.calls, c.systemCalls);
        g.guard.KeepAwake(std::nullopt);
        // Everything taken is let go, and nothing else is asked.
        EXPECT_EQ(g.desktop.calls.size(), 2 * c.desktopCalls.size());
        EXPECT_EQ(g.system.calls.size(), 2 * c.systemCalls.size());
    }
}

TEST(SleepGuard, ReplacesTheLocksWhenTheReasonChangesAndLetsGoWhenNoneIsNeeded) {
    Guarded g;
    g.guard.KeepAwake("A");
    g.guard.KeepAwake("A");
    g.guard.KeepAwake("B");
    g.guard.KeepAwake(std::nullopt);
    g.guard.KeepAwake(std::nullopt);
    EXPECT_THAT(g.system.calls,
                ElementsAre("idle Vecernice A", "delay Vecernice A", "release idle Vecernice A",
                            "release delay Vecernice A", "idle Vecernice B", "delay Vecernice B",
                            "release idle Vecernice B", "release delay Vecernice B"));
}

// The delay lock goes when a sleep is announced, so that the sleep is not
// held up, and comes back on waking; the idle locks stay throughout.
TEST(SleepGuard, TheDelayLockGoesForASleepAndComesBackOnWaking) {
    Guarded g;
    g.guard.KeepAwake("A");
    g.system.calls.clear();
    g.guard.GoingToSleep();
    EXPECT_THAT(g.system.calls, ElementsAre("release delay Vecernice A"));
    // Armed anew during the sleep: no delay lock before the waking.
    g.guard.KeepAwake("B");
    EXPECT_THAT(g.system.calls, ElementsAre("release delay Vecernice A", "release idle Vecernice A",
                                            "idle Vecernice B"));
    g.system.calls.clear();
    g.guard.Woke();
    EXPECT_THAT(g.system.calls, ElementsAre("delay Vecernice B"));
    g.system.calls.clear();
    g.guard.KeepAwake(std::nullopt);
    g.guard.GoingToSleep();
    g.guard.Woke();
    // Nothing is needed: nothing comes back.
    EXPECT_THAT(g.system.calls,
                ElementsAre("release idle Vecernice B", "release delay Vecernice B"));
}

/// Runs the `index`th answer that waits; a copy, as it may add answers.
void Answer(const std::vector<std::function<void()>>& waiting, std::size_t index) {
    const auto answer = waiting.at(index);
    answer();
}

// An answer that comes after the need changed is let go at once, whoever gives it.
TEST(SleepGuard, ALockThatComesAfterTheNeedChangedIsLetGo) {
    Guarded g;
    g.desktop.running = {true, false};
    g.desktop.answersWait = true;
    g.system.answersWait = true;
    g.guard.KeepAwake("A");
    Answer(g.desktop.waiting, 0);    // A's managers: GNOME
    g.guard.KeepAwake(std::nullopt); // cancelled before the locks came
    g.guard.KeepAwake("B");
    Answer(g.desktop.waiting, 1); // A's GNOME lock
    Answer(g.system.waiting, 0);  // A's delay lock
    EXPECT_EQ(g.desktop.calls.back(), "release gnome A");
    EXPECT_EQ(g.system.calls.back(), "release delay Vecernice A");
    Answer(g.desktop.waiting, 2); // B's managers
    Answer(g.desktop.waiting, 3); // B's GNOME lock
    Answer(g.system.waiting, 1);  // B's delay lock
    // B's are held.
    EXPECT_EQ(g.desktop.calls.back(), "gnome cz.vecernice.Vecernice B");
    EXPECT_THAT(g.system.calls, Not(Contains("release delay Vecernice B")));
}

} // namespace
} // namespace vecernice
