// SPDX-License-Identifier: GPL-3.0-or-later
#include "alarm/vocabulary.h"
#include "editor/field_rules.h"
#include "editor/option_rules.h"
#include "support/field_model.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace vecernice {
namespace {

/// The lead field with a unit chosen, then texts set one after another.
struct LeadCase {
    int unit;
    std::vector<std::string> typed;
    std::string text;
};

std::ostream& operator<<(std::ostream& out, const LeadCase& c) {
    out << LeadUnitTable[static_cast<std::size_t>(c.unit)].Caption;
    for (const std::string& t : c.typed)
        out << " <" << t << ">";
    return out;
}

class LeadTypingTest : public ::testing::TestWithParam<LeadCase> {};

TEST_P(LeadTypingTest, WrapsThroughTheSpinner) {
    const LeadCase& c = GetParam();
    FieldModel lead(FieldId::Edit8);
    LeadUnitChosen(c.unit, lead);
    for (const std::string& text : c.typed)
        lead.SetText(text);
    EXPECT_EQ(lead.Text(), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LeadTypingTest,
    ::testing::Values(LeadCase{luSeconds, {""}, ""}, LeadCase{luSeconds, {"5", ""}, ""},
                      LeadCase{luSeconds, {"60"}, "0"}, LeadCase{luSeconds, {"-1"}, "59"},
                      LeadCase{luMinutes, {"60"}, "0"}, LeadCase{luMinutes, {"-1"}, "59"},
                      LeadCase{luSeconds, {"24"}, "24"}, LeadCase{luSeconds, {"05"}, "05"},
                      LeadCase{luHours, {"24"}, "0"}, LeadCase{luHours, {"-1"}, "23"},
                      LeadCase{luHours, {"12"}, "12"},
                      // The spinner clamps a number beyond its ends onto the
                      // sentinel, which then wraps.
                      LeadCase{luSeconds, {"100"}, "0"}, LeadCase{luSeconds, {"-5"}, "59"},
                      LeadCase{luHours, {"30"}, "0"},
                      // Not a number: the spinner's position.
                      LeadCase{luSeconds, {"7", "7x"}, "7"}, LeadCase{luSeconds, {"-"}, "0"}));

struct UnitCase {
    std::string lead;
    int unit;
    std::string text;
    int max;
};

std::ostream& operator<<(std::ostream& out, const UnitCase& c) {
    return out << "<" << c.lead << "> " << LeadUnitTable[static_cast<std::size_t>(c.unit)].Caption;
}

class LeadUnitTest : public ::testing::TestWithParam<UnitCase> {};

TEST_P(LeadUnitTest, SetsMaxAndLimitsHours) {
    const UnitCase& c = GetParam();
    FieldModel lead(FieldId::Edit8);
    lead.SetText(c.lead);
    LeadUnitChosen(c.unit, lead);
    EXPECT_EQ(lead.Text(), c.text);
    EXPECT_EQ(lead.Max(), c.max);
    EXPECT_EQ(lead.Min(), -1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LeadUnitTest,
    ::testing::Values(UnitCase{"45", luHours, "23", 24}, UnitCase{"25", luHours, "23", 24},
                      UnitCase{"24", luHours, "24", 24}, UnitCase{"12", luHours, "12", 24},
                      UnitCase{"", luHours, "", 24}, UnitCase{"45", luMinutes, "45", 60},
                      UnitCase{"45", luSeconds, "45", 60}));

/// What the user does to the lead: choose a unit or click its spinner.
enum class LeadAction { Seconds, Minutes, Hours, Up, Down };

void Apply(LeadAction action, FieldModel& lead) {
    switch (action) {
    case LeadAction::Seconds:
        return LeadUnitChosen(luSeconds, lead);
    case LeadAction::Minutes:
        return LeadUnitChosen(luMinutes, lead);
    case LeadAction::Hours:
        return LeadUnitChosen(luHours, lead);
    case LeadAction::Up:
        return ClickSpinner(FieldId::Edit8, lead, SpinStep::Up);
    case LeadAction::Down:
        return ClickSpinner(FieldId::Edit8, lead, SpinStep::Down);
    }
}

TEST(LeadScenarioTest, UnitChangesAndClicks) {
    using enum LeadAction;
    struct Step {
        LeadAction action;
        std::string text; ///< the lead text afterwards
    };
    struct Scenario {
        std::string start;
        std::vector<Step> steps;
    };
    const std::vector<Scenario> scenarios = {
        // "minut" after "hodin" keeps the limited number and spins past 23.
        {"45", {{Hours, "23"}, {Minutes, "23"}, {Up, "24"}}},
        // With "hodin" the lead wraps at 24; back with "sekund" it does not.
        {"23", {{Hours, "23"}, {Up, "0"}, {Down, "23"}, {Seconds, "23"}, {Up, "24"}}},
        // 24 stays when "hodin" is chosen; the spinner sits on its end.
        {"24", {{Hours, "24"}, {Up, "24"}, {Down, "23"}}},
    };
    for (const Scenario& scenario : scenarios) {
        FieldModel lead(FieldId::Edit8);
        lead.SetText(scenario.start);
        for (const Step& step : scenario.steps) {
            Apply(step.action, lead);
            EXPECT_EQ(lead.Text(), step.text) << "from <" << scenario.start << ">";
        }
    }
}

} // namespace
} // namespace vecernice
