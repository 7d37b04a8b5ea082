// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/power_actions.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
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
        Ask("privilege", [done = std::move(done)](PowerAnswer a) { done(a == Found); });
    }
    void Suspend(PowerReply done) override { Ask("suspend", std::move(done)); }
    void Hibernate(PowerReply done) override { Ask("hibernate", std::move(done)); }
    void Reboot(PowerReply done) override { Ask("reboot", std::move(done)); }
    void PowerOff(PowerReply done) override { Ask("poweroff", std::move(done)); }
    void TerminateOwnSession(PowerReply done) override {
        Ask("terminate session", std::move(done));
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
    void Ask(std::string step, PowerReply done) {
        // One question at a time: every step waits for the one before.
        ASSERT_FALSE(Waiting()) << step;
        steps.push_back(std::move(step));
        waiting_ = std::move(done);
    }

    PowerReply waiting_;
};

// Owns the actions under test; the list records the owner's side.
struct Sequence {
    WaitingBackend backend;
    int finished = 0;
    PowerActions actions{backend,
                         [this](const std::function<void()>& closed) {
                             backend.steps.emplace_back("close");
                             closed();
                         },
                         [this](bool closed) {
                             ++finished;
                             backend.steps.emplace_back(closed ? "finished, closed"
                                                               : "finished, open");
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

class PowerActionsTest : public testing::TestWithParam<Case> {};

TEST_P(PowerActionsTest, EachStepWaitsForTheAnswerBefore) {
    const auto& c = GetParam();
    Sequence s;
    (s.actions.*c.action)();
    for (const PowerAnswer answer : c.answers) {
        ASSERT_TRUE(s.backend.Waiting()) << testing::PrintToString(s.backend.steps);
        ASSERT_EQ(s.finished, 0);
        s.backend.Answer(answer);
    }
    EXPECT_FALSE(s.backend.Waiting());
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
    testing::Values(
        Case{"LogOff", &PowerActions::LogOffUser, A{Found, Ok},
             S{"privilege", "-> accepted", "close", "terminate session", "-> accepted",
               "finished, closed"}},
        Case{"Standby", &PowerActions::EnterStandby, A{Found, Ok},
             S{"privilege", "-> accepted", "suspend", "-> accepted", "finished, open"}},
        Case{"Restart", &PowerActions::RestartComputer, A{Found, Ok},
             S{"privilege", "-> accepted", "close", "reboot", "-> accepted", "finished, closed"}},
        Case{"PowerOff", &PowerActions::PowerOffComputer, A{Found, Ok},
             S{"privilege", "-> accepted", "close", "poweroff", "-> accepted", "finished, closed"}},
        // Refusals and silence of the other requests change nothing.
        Case{"LogOffRefused", &PowerActions::LogOffUser, A{Found, No},
             S{"privilege", "-> accepted", "close", "terminate session", "-> refused",
               "finished, closed"}},
        Case{"StandbyRefused", &PowerActions::EnterStandby, A{Found, No},
             S{"privilege", "-> accepted", "suspend", "-> refused", "finished, open"}},
        Case{"RestartUnanswered", &PowerActions::RestartComputer, A{Found, Silent},
             S{"privilege", "-> accepted", "close", "reboot", "-> no answer", "finished, closed"}},
        Case{
            "HibernateAccepted", &PowerActions::HibernateComputer, A{Found, Ok},
            S{"privilege", "-> accepted", "close", "hibernate", "-> accepted", "finished, closed"}},
        Case{"HibernateRefused", &PowerActions::HibernateComputer, A{Found, No, No},
             S{"privilege", "-> accepted", "close", "hibernate", "-> refused", "poweroff",
               "-> refused", "finished, closed"}},
        // An unanswered request is not a refusal: the computer may be on its way down.
        Case{"HibernateUnanswered", &PowerActions::HibernateComputer, A{Found, Silent},
             S{"privilege", "-> accepted", "close", "hibernate", "-> no answer",
               "finished, closed"}},
        // Without the service found the others go on; hibernation does nothing.
        Case{"LogOffUnfound", &PowerActions::LogOffUser, A{Unfound, Silent},
             S{"privilege", "-> no answer", "close", "terminate session", "-> no answer",
               "finished, closed"}},
        Case{"StandbyUnfound", &PowerActions::EnterStandby, A{Unfound, Silent},
             S{"privilege", "-> no answer", "suspend", "-> no answer", "finished, open"}},
        Case{"RestartUnfound", &PowerActions::RestartComputer, A{Unfound, Silent},
             S{"privilege", "-> no answer", "close", "reboot", "-> no answer", "finished, closed"}},
        Case{"PowerOffUnfound", &PowerActions::PowerOffComputer, A{Unfound, Silent},
             S{"privilege", "-> no answer", "close", "poweroff", "-> no answer",
               "finished, closed"}},
        Case{"HibernateUnfound", &PowerActions::HibernateComputer, A{Unfound},
             S{"privilege", "-> no answer", "finished, open"}}),
    [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

TEST(PowerActions, PrivilegeStepReportsWhetherTheServiceWasFound) {
    for (const PowerAnswer answer : {Found, Unfound}) {
        WaitingBackend backend;
        PowerActions actions(
            backend, [](const std::function<void()>& closed) { closed(); }, [](bool) {});
        std::vector<bool> found;
        actions.EnableShutdownPrivilege([&](bool f) { found.push_back(f); });
        EXPECT_TRUE(found.empty());
        backend.Answer(answer);
        EXPECT_EQ(found, std::vector<bool>{answer == Found});
    }
}

// A failed save is reported before the computer goes down: the request waits
// until the close handling has finished.
TEST(PowerActions, TheRequestWaitsForTheMainWindowsCloseHandling) {
    WaitingBackend backend;
    std::function<void()> closeDone;
    int finished = 0;
    PowerActions actions(
        backend, [&](std::function<void()> closed) { closeDone = std::move(closed); },
        [&](bool) { ++finished; });
    actions.PowerOffComputer();
    backend.Answer(Found);
    ASSERT_TRUE(closeDone);
    EXPECT_FALSE(backend.Waiting());
    std::exchange(closeDone, nullptr)();
    ASSERT_TRUE(backend.Waiting());
    EXPECT_EQ(backend.steps.back(), "poweroff");
    backend.Answer(Ok);
    EXPECT_EQ(finished, 1);
}

// The program may end, and its actions with it, while a request is out.
TEST(PowerActions, AnAnswerAfterTheActionsAreGoneIsDropped) {
    WaitingBackend backend;
    int calls = 0;
    auto actions = std::make_unique<PowerActions>(
        backend, [&](const std::function<void()>&) { ++calls; }, [&](bool) { ++calls; });
    actions->HibernateComputer();
    actions.reset();
    backend.Answer(Found);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(backend.Waiting());
}

} // namespace
} // namespace vecernice
