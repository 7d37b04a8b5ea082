#include "alarm/alarm_state.h"
#include "alarm/vocabulary.h"

#include <gtest/gtest.h>

namespace vecernice {
namespace {

TEST(Vocabulary, WarningLineHasExactlyNineteenBlanksBeforeTheTail) {
    const std::string line = *WarningLine(aePowerOff);
    EXPECT_EQ(line, "Upozornění: za" + std::string(19, ' ') + "bude vypnut počítač");
    EXPECT_EQ(*WarningLine(aeLogOff),
              "Upozornění: za                   bude odhlášen aktuální uživatel");
    EXPECT_FALSE(WarningLine(6));
    EXPECT_FALSE(WarningLine(-1));
}

TEST(Vocabulary, EventListTextIsEmptyOutsideTheSixKinds) {
    EXPECT_EQ(EventListText(aeMessage), "Zpráva");
    EXPECT_EQ(EventListText(aeHibernate), "Hybernace");
    EXPECT_EQ(EventListText(6), "");
    EXPECT_EQ(EventListText(-1), "");
}

TEST(AlarmState, StartsIdleAndEmpty) {
    const AlarmState s;
    EXPECT_FALSE(s.AlarmActive);
    EXPECT_FALSE(s.WarningPending);
    EXPECT_FALSE(s.AtTimeMode);
    EXPECT_EQ(s.EventKind, aeMessage);
    EXPECT_EQ(s.LeadTime, 0);
    EXPECT_EQ(s.ArmedAt, 0);
    EXPECT_TRUE(s.MessageText.empty() && s.AlarmSound.empty() && s.WarningSound.empty());
}

} // namespace
} // namespace vecernice
