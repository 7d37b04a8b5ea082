#include "system/power_actions.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace vecernice {
namespace {

// Records every step, the main window's closing included, in one list.
class RecordingBackend final : public PowerBackend {
public:
    std::vector<std::string> steps;
    bool reachable = true;
    PowerAnswer hibernateAnswer = PowerAnswer::Accepted;

    bool ServiceReachable() override { return Record("privilege"), reachable; }
    PowerAnswer Suspend() override { return Record("suspend"); }
    PowerAnswer Hibernate() override { return Record("hibernate"), hibernateAnswer; }
    PowerAnswer Reboot() override { return Record("reboot"); }
    PowerAnswer PowerOff() override { return Record("poweroff"); }
    PowerAnswer TerminateOwnSession() override { return Record("terminate session"); }

private:
    PowerAnswer Record(std::string step) {
        steps.push_back(std::move(step));
        return PowerAnswer::Refused; // the sequences ignore answers except hibernation's
    }
};

struct Case {
    std::string name;
    void (PowerActions::*action)();
    bool reachable;
    PowerAnswer hibernateAnswer;
    std::vector<std::string> steps;
};

class PowerActionsTest : public testing::TestWithParam<Case> {};

TEST_P(PowerActionsTest, RunsItsStepsInOrder) {
    const auto& c = GetParam();
    RecordingBackend backend;
    backend.reachable = c.reachable;
    backend.hibernateAnswer = c.hibernateAnswer;
    PowerActions actions(backend, [&] { backend.steps.push_back("close"); });
    (actions.*c.action)();
    EXPECT_EQ(backend.steps, c.steps);
}

using S = std::vector<std::string>;
constexpr auto Yes = true;
constexpr auto No = false;
constexpr auto Ok = PowerAnswer::Accepted;

INSTANTIATE_TEST_SUITE_P(
    Sequences, PowerActionsTest,
    testing::Values(
        Case{"LogOff", &PowerActions::LogOffUser, Yes, Ok,
             S{"privilege", "close", "terminate session"}},
        Case{"Standby", &PowerActions::EnterStandby, Yes, Ok, S{"privilege", "suspend"}},
        Case{"Restart", &PowerActions::RestartComputer, Yes, Ok, S{"privilege", "close", "reboot"}},
        Case{"PowerOff", &PowerActions::PowerOffComputer, Yes, Ok,
             S{"privilege", "close", "poweroff"}},
        Case{"HibernateAccepted", &PowerActions::HibernateComputer, Yes, Ok,
             S{"privilege", "close", "hibernate"}},
        Case{"HibernateRefused", &PowerActions::HibernateComputer, Yes, PowerAnswer::Refused,
             S{"privilege", "close", "hibernate", "poweroff"}},
        // An unanswered request is not a refusal: the computer may be on its way down.
        Case{"HibernateUnanswered", &PowerActions::HibernateComputer, Yes, PowerAnswer::NoAnswer,
             S{"privilege", "close", "hibernate"}},
        // Without the service found the others go on; hibernation does nothing.
        Case{"LogOffUnfound", &PowerActions::LogOffUser, No, Ok,
             S{"privilege", "close", "terminate session"}},
        Case{"StandbyUnfound", &PowerActions::EnterStandby, No, Ok, S{"privilege", "suspend"}},
        Case{"RestartUnfound", &PowerActions::RestartComputer, No, Ok,
             S{"privilege", "close", "reboot"}},
        Case{"PowerOffUnfound", &PowerActions::PowerOffComputer, No, Ok,
             S{"privilege", "close", "poweroff"}},
        Case{"HibernateUnfound", &PowerActions::HibernateComputer, No, PowerAnswer::Refused,
             S{"privilege"}}),
    [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

TEST(PowerActions, PrivilegeStepReportsWhetherTheServiceWasFound) {
    RecordingBackend backend;
    PowerActions actions(backend, [] {});
    EXPECT_TRUE(actions.EnableShutdownPrivilege());
    backend.reachable = false;
    EXPECT_FALSE(actions.EnableShutdownPrivilege());
}

} // namespace
} // namespace vecernice
