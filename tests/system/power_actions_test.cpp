// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/fake_desktop_power.h"
#include "system/power_actions.h"
#include "system/sleep_guard.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace vecernice {
namespace {

// Holds each question until the test answers it. Every step, every answer,
// the main window's closing and the end of the operation go into one list, so
// that the list shows what ran before which answer.
class WaitingBackend final : public PowerBackend {
public:
    std::vector<std::string> steps;

    void ServiceReachable(std::function<void(bool)> done) override {
        Ask("privilege",
            [done = std::move(done)](const PowerOutcome& a) { done(a.Answer == Found); });
    }
    void Suspend(PowerReply done) override { Ask("suspend", std::move(done)); }
    void Hibernate(PowerReply done) override { Ask("hibernate", std::move(done)); }
    void Reboot(PowerReply done) override { Ask("reboot", std::move(done)); }
    void PowerOff(PowerReply done) override { Ask("poweroff", std::move(done)); }
    void TerminateOwnSession(PowerReply done) override {
        Ask("terminate session", std::move(done));
    }
    // Locks are granted at once; letting one go is a step of its own.
    void InhibitIdle(const std::string&, const std::string& why, LockReply done) override {
        steps.push_back("inhibit idle " + why);
        done(std::make_unique<Lock>(steps, "release idle"));
    }
    void DelaySleep(const std::string&, const std::string& why, LockReply done) override {
        steps.push_back("delay sleep " + why);
        done(std::make_unique<Lock>(steps, "release delay"));
    }

    [[nodiscard]] bool Waiting() const { return static_cast<bool>(waiting_); }

    // The privilege step's answers.
    static constexpr auto Found = PowerAnswer::Accepted;
    static constexpr auto Unfound = PowerAnswer::NoAnswer;

    void Answer(PowerAnswer answer) {
        steps.emplace_back(answer == PowerAnswer::Accepted  ? "-> accepted"
                           : answer == PowerAnswer::Refused ? "-> refused"
                                                            : "-> no answer");
        std::exchange(waiting_, nullptr)(answer);
    }

private:
    class Lock final : public SleepLock {
    public:
        Lock(std::vector<std::string>& steps, std::string release)
            : steps_(steps)
            , release_(std::move(release)) {}
        ~Lock() override { steps_.push_back(release_); }

    private:
        std::vector<std::string>& steps_;
        const std::string release_;
    };

    void Ask(std::string step, PowerReply done) {
        // One question at a time: every step waits for the one before.
        ASSERT_FALSE(Waiting()) << step;
        steps.push_back(std::move(step));
        waiting_ = std::move(done);
    }

    PowerReply waiting_;
};

const char* const RequestNames[] = {"log off", "suspend", "reboot", "poweroff", "hibernate"};

// Owns the actions under test; the list records the owner's side. A failure
// report stays open until the test says it has been seen.
struct Sequence {
    WaitingBackend backend;
    vecernice::testing::FakeDesktopPower desktop;
    SleepGuard sleepLock{backend, desktop, {"Vecernice", "cz.vecernice.Vecernice"}};
    int finished = 0;
    std::function<void()> report;
    PowerActions actions{
        backend, sleepLock,
        [this](const std::function<void()>& saved) {
            backend.steps.emplace_back("save");
            saved();
        },
        [this](const EventKindRow& kind, const PowerOutcome&, std::function<void()> seen) {
            backend.steps.emplace_back(std::string("report ") + RequestNames[kind.Value - 1]);
            report = std::move(seen);
        },
        [this](bool programEnds) {
            ++finished;
            backend.steps.emplace_back(programEnds ? "finished, ends" : "finished, goes on");
        }};
};

struct Case {
    std::string name;
    void (PowerActions::*action)();
    std::vector<PowerAnswer> answers; // the privilege step's first, then the requests'
    std::vector<std::string> steps;
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

class PowerActionsTest : public ::testing::TestWithParam<Case> {};

// Each sequence runs with a power action armed, its sleep lock held.
TEST_P(PowerActionsTest, EachStepWaitsForTheAnswerBefore) {
    const auto& c = GetParam();
    Sequence s;
    s.sleepLock.KeepAwake("armed");
    s.backend.steps.clear();
    (s.actions.*c.action)();
    for (const PowerAnswer answer : c.answers) {
        ASSERT_TRUE(s.backend.Waiting()) << ::testing::PrintToString(s.backend.steps);
        ASSERT_EQ(s.finished, 0);
        s.backend.Answer(answer);
    }
    EXPECT_FALSE(s.backend.Waiting());
    // The operation ends only once its failure report has been seen.
    if (s.report) {
        EXPECT_EQ(s.finished, 0);
        s.backend.steps.emplace_back("seen");
        std::exchange(s.report, nullptr)();
    }
    EXPECT_EQ(s.backend.steps, c.steps);
    EXPECT_EQ(s.finished, 1);
}

using S = std::vector<std::string>;
using A = std::vector<PowerAnswer>;
constexpr auto Found = WaitingBackend::Found;
constexpr auto Unfound = WaitingBackend::Unfound;
constexpr auto Ok = PowerAnswer::Accepted;
constexpr auto No = PowerAnswer::Refused;
constexpr auto Silent = PowerAnswer::NoAnswer;

INSTANTIATE_TEST_SUITE_P(
    Sequences, PowerActionsTest,
    ::testing::Values(
        Case{"LogOff", &PowerActions::LogOffUser, A{Found, Ok},
             S{"privilege", "-> accepted", "save", "terminate session", "-> accepted",
               "finished, ends"}},
        // The program's own locks are let go before its own standby and hibernation.
        Case{"Standby", &PowerActions::EnterStandby, A{Found, Ok},
             S{"privilege", "-> accepted", "release idle", "release delay", "suspend",
               "-> accepted", "finished, goes on"}},
        Case{"Restart", &PowerActions::RestartComputer, A{Found, Ok},
             S{"privilege", "-> accepted", "save", "reboot", "-> accepted", "finished, ends"}},
        Case{"PowerOff", &PowerActions::PowerOffComputer, A{Found, Ok},
             S{"privilege", "-> accepted", "save", "poweroff", "-> accepted", "finished, ends"}},
        // Refusals and silence are reported, and once seen the program goes on.
        Case{"LogOffRefused", &PowerActions::LogOffUser, A{Found, No},
             S{"privilege", "-> accepted", "save", "terminate session", "-> refused",
               "report log off", "seen", "finished, goes on"}},
        Case{"StandbyRefused", &PowerActions::EnterStandby, A{Found, No},
             S{"privilege", "-> accepted", "release idle", "release delay", "suspend", "-> refused",
               "report suspend", "seen", "finished, goes on"}},
        Case{"RestartUnanswered", &PowerActions::RestartComputer, A{Found, Silent},
             S{"privilege", "-> accepted", "save", "reboot", "-> no answer", "report reboot",
               "seen", "finished, goes on"}},
        Case{"PowerOffRefused", &PowerActions::PowerOffComputer, A{Found, No},
             S{"privilege", "-> accepted", "save", "poweroff", "-> refused", "report poweroff",
               "seen", "finished, goes on"}},
        Case{"HibernateAccepted", &PowerActions::HibernateComputer, A{Found, Ok},
             S{"privilege", "-> accepted", "release idle", "release delay", "save", "hibernate",
               "-> accepted", "finished, ends"}},
        // Power-off in every case: refused or unanswered, the hibernation
        // powers off, and only the power-off's failure is reported.
        Case{"HibernateRefused", &PowerActions::HibernateComputer, A{Found, No, Ok},
             S{"privilege", "-> accepted", "release idle", "release delay", "save", "hibernate",
               "-> refused", "poweroff", "-> accepted", "finished, ends"}},
        Case{"HibernateUnanswered", &PowerActions::HibernateComputer, A{Found, Silent, Ok},
             S{"privilege", "-> accepted", "release idle", "release delay", "save", "hibernate",
               "-> no answer", "poweroff", "-> accepted", "finished, ends"}},
        Case{"HibernateAndPowerOffRefused", &PowerActions::HibernateComputer, A{Found, No, No},
             S{"privilege", "-> accepted", "release idle", "release delay", "save", "hibernate",
               "-> refused", "poweroff", "-> refused", "report poweroff", "seen",
               "finished, goes on"}},
        // Without the service found the others go on and report; hibernation
        // makes no request, keeps the lock and reports the service missing.
        Case{"LogOffUnfound", &PowerActions::LogOffUser, A{Unfound, Silent},
             S{"privilege", "-> no answer", "save", "terminate session", "-> no answer",
               "report log off", "seen", "finished, goes on"}},
        Case{"StandbyUnfound", &PowerActions::EnterStandby, A{Unfound, Silent},
             S{"privilege", "-> no answer", "release idle", "release delay", "suspend",
               "-> no answer", "report suspend", "seen", "finished, goes on"}},
        Case{"RestartUnfound", &PowerActions::RestartComputer, A{Unfound, Silent},
             S{"privilege", "-> no answer", "save", "reboot", "-> no answer", "report reboot",
               "seen", "finished, goes on"}},
        Case{"PowerOffUnfound", &PowerActions::PowerOffComputer, A{Unfound, Silent},
             S{"privilege", "-> no answer", "save", "poweroff", "-> no answer", "report poweroff",
               "seen", "finished, goes on"}},
        Case{"HibernateUnfound", &PowerActions::HibernateComputer, A{Unfound},
             S{"privilege", "-> no answer", "report hibernate", "seen", "finished, goes on"}}),
    [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

TEST(PowerActions, PrivilegeStepReportsWhetherTheServiceWasFound) {
    for (const PowerAnswer answer : {Found, Unfound}) {
        Sequence s;
        auto& backend = s.backend;
        auto& actions = s.actions;
        std::vector<bool> found;
        actions.EnableShutdownPrivilege([&](bool f) { found.push_back(f); });
        EXPECT_TRUE(found.empty());
        backend.Answer(answer);
        EXPECT_EQ(found, std::vector<bool>{answer == Found});
    }
}

// A failed save is reported before the computer goes down: the request waits
// until the saving has finished.
TEST(PowerActions, TheRequestWaitsForTheSaving) {
    WaitingBackend backend;
    vecernice::testing::FakeDesktopPower desktop;
    SleepGuard sleepLock(backend, desktop, {"Vecernice", "cz.vecernice.Vecernice"});
    std::function<void()> saveDone;
    int finished = 0;
    PowerActions actions(
        backend, sleepLock, [&](std::function<void()> saved) { saveDone = std::move(saved); },
        [](const EventKindRow&, const PowerOutcome&, const std::function<void()>&) {},
        [&](bool) { ++finished; });
    actions.PowerOffComputer();
    backend.Answer(Found);
    ASSERT_TRUE(saveDone);
    EXPECT_FALSE(backend.Waiting());
    std::exchange(saveDone, nullptr)();
    ASSERT_TRUE(backend.Waiting());
    EXPECT_EQ(backend.steps.back(), "poweroff");
    backend.Answer(Ok);
    EXPECT_EQ(finished, 1);
}

// An alarm's action asks once the saving is over whether it has
// become too late: then it is told and seen, no request is made, and the
// program goes on.
TEST(PowerActions, AnAlarmsActionTooLateAfterTheSavingIsToldNotMade) {
    const std::pair<const char*, TAlarmEvent> operations[] = {{"terminate session", aeLogOff},
                                                              {"reboot", aeRestart},
                                                              {"poweroff", aePowerOff},
                                                              {"hibernate", aeHibernate}};
    for (const auto& [request, kind] : operations) {
        for (const bool late : {false, true}) {
            SCOPED_TRACE(std::string(request) + (late ? ", late" : ", in time"));
            Sequence s;
            std::function<void()> seen;
            s.actions.CarryOut(EventKindTable[kind], [&](std::function<void()> told) {
                s.backend.steps.emplace_back("late?");
                if (late)
                    seen = std::move(told);
                return late;
            });
            s.backend.Answer(Found);
            if (!late) {
                ASSERT_TRUE(s.backend.Waiting());
                EXPECT_EQ(s.backend.steps.back(), request);
                EXPECT_EQ(s.backend.steps.end()[-2], "late?");
                continue;
            }
            EXPECT_FALSE(s.backend.Waiting());
            EXPECT_EQ(s.backend.steps.back(), "late?");
            EXPECT_EQ(s.finished, 0);
            ASSERT_TRUE(seen);
            seen();
            EXPECT_EQ(s.backend.steps.back(), "finished, goes on");
            EXPECT_EQ(s.finished, 1);
            EXPECT_FALSE(s.backend.Waiting());
        }
    }
}

// The program may end, and its actions with it, while a request is out.
TEST(PowerActions, AnAnswerAfterTheActionsAreGoneIsDropped) {
    WaitingBackend backend;
    vecernice::testing::FakeDesktopPower desktop;
    SleepGuard sleepLock(backend, desktop, {"Vecernice", "cz.vecernice.Vecernice"});
    int calls = 0;
    auto actions = std::make_unique<PowerActions>(
        backend, sleepLock, [&](const std::function<void()>&) { ++calls; },
        [&](const EventKindRow&, const PowerOutcome&, const std::function<void()>&) { ++calls; },
        [&](bool) { ++calls; });
    actions->HibernateComputer();
    actions.reset();
    backend.Answer(Found);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(backend.Waiting());
}

} // namespace
} // namespace vecernice
