// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/numbers.h"
#include "editor/spinner_binding.h"
#include "support/field_model.h"

#include <gtest/gtest.h>

namespace vecernice {
namespace {

struct AssignCase {
    int requested;
    int min;
    int max;
    const char* fieldText;
    int position;
    const char* write; // nullptr: the field is not written
};

// The case's inputs name its ctest entry; the default print shows the bytes of
// the pointers, which change from build to build.
void PrintTo(const AssignCase& c, std::ostream* out) {
    *out << "requested " << c.requested << ", range " << c.min << ".." << c.max << ", field \""
         << c.fieldText << '"';
}

class AssignPositionTest : public ::testing::TestWithParam<AssignCase> {};

TEST_P(AssignPositionTest, TakesClampsAndWrites) {
    const AssignCase& c = GetParam();
    const SpinnerAssignment a = AssignPosition(c.requested, c.min, c.max, c.fieldText);
    EXPECT_EQ(a.Position, c.position);
    if (c.write == nullptr)
        EXPECT_FALSE(a.Write.has_value()) << *a.Write;
    else
        EXPECT_EQ(a.Write, std::optional<std::string>(c.write));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AssignPositionTest,
    ::testing::Values(
        // The field already reads as the position: leading zeros and signs stay.
        AssignCase{5, -1, 60, "05", 5, nullptr}, AssignCase{7, -1, 24, "+7", 7, nullptr},
        AssignCase{0, -1, 60, "00", 0, nullptr},
        // A different text is replaced by plain decimal.
        AssignCase{6, -1, 60, "05", 6, "6"}, AssignCase{2004, 2003, 2101, "", 2004, "2004"},
        AssignCase{-1, -1, 24, "x", -1, "-1"}, AssignCase{24, -1, 24, "23", 24, "24"},
        // Outside the range: clamped, the field is left as typed.
        AssignCase{99, -1, 24, "99", 24, nullptr}, AssignCase{-7, -1, 24, "-7", -1, nullptr},
        AssignCase{2, 2003, 2101, "2", 2003, nullptr}));

TEST(FieldModelTest, StartsFromItsTableRow) {
    const FieldModel year(FieldId::Edit6);
    EXPECT_EQ(year.Text(), "2003");
    EXPECT_EQ(year.Position(), 2003);
    EXPECT_EQ(year.Min(), 2003);
    EXPECT_EQ(year.Max(), 2101);
}

TEST(FieldModelTest, SameTextRunsNoRule) {
    FieldModel hours(FieldId::Edit1);
    hours.SetText("0");
    EXPECT_EQ(hours.ChangeRuns(), 0);
    hours.SetText("5");
    EXPECT_EQ(hours.ChangeRuns(), 1);
    EXPECT_EQ(hours.MaxNesting(), 1);
}

TEST(FieldModelTest, SentinelRunsTheRuleOnceMoreNested) {
    FieldModel hours(FieldId::Edit1);
    hours.SetText("24");
    EXPECT_EQ(hours.Text(), "0");
    EXPECT_EQ(hours.ChangeRuns(), 2);
    EXPECT_EQ(hours.MaxNesting(), 2);
}

TEST(FieldModelTest, InRangePositionRewritesField) {
    FieldModel day(FieldId::Edit4);
    day.SetPosition(15);
    EXPECT_EQ(day.Text(), "15");
    EXPECT_EQ(day.Position(), 15);
}

TEST(FieldModelTest, OutOfRangePositionIsClampedWithoutRewrite) {
    FieldModel day(FieldId::Edit4);
    day.SetText("9");
    day.SetPosition(40);
    EXPECT_EQ(day.Position(), 32);
    EXPECT_EQ(day.Text(), "9");
}

TEST(FieldModelTest, LoweringMaxClampsPositionOnly) {
    FieldModel lead(FieldId::Edit8);
    lead.SetText("45");
    lead.SetMax(24);
    EXPECT_EQ(lead.Max(), 24);
    EXPECT_EQ(lead.Position(), 24);
    EXPECT_EQ(lead.Text(), "45");
}

} // namespace
} // namespace vecernice
