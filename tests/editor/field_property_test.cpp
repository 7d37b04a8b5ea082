// SPDX-License-Identifier: GPL-3.0-or-later
#include "alarm/vocabulary.h"
#include "common/numbers.h"
#include "editor/field_rules.h"
#include "editor/option_rules.h"
#include "support/field_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace vecernice {
namespace {

// Characters that reach every branch: signs, digits, blanks, letters,
// a two-byte letter, and the sentinels' digits.
constexpr std::string_view Alphabet = "0123456789+- xč";

std::string RandomText(std::mt19937& random) {
    std::uniform_int_distribution<int> length(0, 6);
    std::uniform_int_distribution<std::size_t> pick(0, Alphabet.size() - 1);
    std::string text;
    for (int i = length(random); i > 0; --i)
        text += Alphabet[pick(random)];
    return text;
}

/// What every rule leaves behind: the spinner agrees with the text, alarm
/// fields always hold a number other than a sentinel, the lead a number or
/// nothing.
void ExpectSettled(const FieldModel& field, bool afterUnitChange) {
    const auto number = StrToInt(field.Text());
    if (field.Id() == FieldId::Edit8 && field.Text().empty())
        return;
    ASSERT_TRUE(number.has_value()) << "<" << field.Text() << ">";
    EXPECT_EQ(field.Position(), std::clamp(*number, field.Min(), field.Max()));
    if (field.Id() != FieldId::Edit8 || !afterUnitChange) {
        EXPECT_NE(*number, field.Min());
        EXPECT_NE(*number, field.Max());
    }
}

TEST(FieldPropertyTest, AnyEditSettlesWithinThreeNestedRuns) {
    std::mt19937 random(20041122);
    std::uniform_int_distribution<int> action(0, 9);
    for (const FieldRow& row : FieldTable) {
        SCOPED_TRACE(std::string(row.EditName));
        FieldModel field(row.Id);
        bool afterUnitChange = false;
        for (int i = 0; i < 3000; ++i) {
            const std::string text = RandomText(random);
            const int what = action(random);
            if (what < 6) {
                field.SetText(text);
                afterUnitChange = false;
            } else if (what == 6) {
                ClickSpinner(row.Id, field, SpinStep::Up);
            } else if (what == 7) {
                ClickSpinner(row.Id, field, SpinStep::Down);
            } else if (what == 8) {
                FieldExited(row.Id, field);
            } else if (row.Id == FieldId::Edit8) {
                LeadUnitChosen(i % 3, field);
                afterUnitChange = true;
            }
            ASSERT_LE(field.MaxNesting(), 3) << "<" << text << ">";
            ExpectSettled(field, afterUnitChange);
            if (HasFatalFailure() || HasNonfatalFailure())
                FAIL() << "after <" << text << "> action " << what;
        }
    }
}

} // namespace
} // namespace vecernice
