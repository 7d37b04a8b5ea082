// SPDX-License-Identifier: GPL-3.0-or-later
#include "alarm/vocabulary.h"
#include "editor/option_rules.h"

#include <gtest/gtest.h>

namespace vecernice {
namespace {

TEST(OptionRulesTest, DateBlockOnlyForAtTime) {
    EXPECT_TRUE(DateBlockEnabled(amAtTime));
    EXPECT_FALSE(DateBlockEnabled(amAfterDelay));
    EXPECT_FALSE(DateBlockEnabled(-1));
}

TEST(OptionRulesTest, MessageBlockOnlyForMessage) {
    EXPECT_TRUE(MessageBlockEnabled(aeMessage));
    for (const int kind : {1, 2, 3, 4, 5, -1})
        EXPECT_FALSE(MessageBlockEnabled(kind)) << kind;
}

TEST(OptionRulesTest, TickedOptionsEnableTheirControls) {
    EXPECT_TRUE(LeadBlockEnabled(true));
    EXPECT_FALSE(LeadBlockEnabled(false));
    EXPECT_TRUE(SoundControlsEnabled(true));
    EXPECT_FALSE(SoundControlsEnabled(false));
}

TEST(OptionRulesTest, LeadMaxPerUnit) {
    EXPECT_EQ(LeadMaxForUnit(luSeconds), 60);
    EXPECT_EQ(LeadMaxForUnit(luMinutes), 60);
    EXPECT_EQ(LeadMaxForUnit(luHours), 24);
}

} // namespace
} // namespace vecernice
