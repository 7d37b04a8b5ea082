#include "alarm/vocabulary.h"
#include "editor/field_model.h"
#include "editor/field_rules.h"
#include "editor/option_rules.h"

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
    out << LeadUnitListTexts[static_cast<std::size_t>(c.unit)];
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
    return out << "<" << c.lead << "> " << LeadUnitListTexts[static_cast<std::size_t>(c.unit)];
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

TEST(LeadUnitTest, LeavingHoursKeepsTheNumber) {
    FieldModel lead(FieldId::Edit8);
    lead.SetText("45");
    LeadUnitChosen(luHours, lead);
    LeadUnitChosen(luMinutes, lead);
    EXPECT_EQ(lead.Text(), "23");
    EXPECT_EQ(lead.Max(), 60);
    ClickSpinner(FieldId::Edit8, lead, SpinStep::Up);
    EXPECT_EQ(lead.Text(), "24");
}

TEST(LeadUnitTest, SpinningFollowsTheUnit) {
    FieldModel lead(FieldId::Edit8);
    lead.SetText("23");
    LeadUnitChosen(luHours, lead);
    ClickSpinner(FieldId::Edit8, lead, SpinStep::Up);
    EXPECT_EQ(lead.Text(), "0");
    ClickSpinner(FieldId::Edit8, lead, SpinStep::Down);
    EXPECT_EQ(lead.Text(), "23");

    LeadUnitChosen(luSeconds, lead);
    ClickSpinner(FieldId::Edit8, lead, SpinStep::Up);
    EXPECT_EQ(lead.Text(), "24");
}

TEST(LeadUnitTest, HoursWithTwentyFourStaysUntilTheFieldChanges) {
    FieldModel lead(FieldId::Edit8);
    lead.SetText("24");
    LeadUnitChosen(luHours, lead);
    EXPECT_EQ(lead.Position(), 24);
    ClickSpinner(FieldId::Edit8, lead, SpinStep::Down);
    EXPECT_EQ(lead.Text(), "23");
}

} // namespace
} // namespace vecernice
