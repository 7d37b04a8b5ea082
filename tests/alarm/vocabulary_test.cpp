// SPDX-License-Identifier: GPL-3.0-or-later
#include "alarm/alarm_state.h"
#include "alarm/vocabulary.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace vecernice {
namespace {

template <typename Table>
std::vector<std::string> Captions(const Table& table) {
    std::vector<std::string> captions;
    for (const auto& row : table)
        captions.emplace_back(row.Caption);
    return captions;
}

// The program's own texts, byte for byte, once: the drop-down lists are filled
// from these tables and tested against them.
TEST(ListTables, CaptionsAreTheProgramsTexts) {
    EXPECT_EQ(Captions(EventKindTable),
              (std::vector<std::string>{"Zpráva", "Odhlášení uživatele", "Úsporný režim",
                                        "Restart počítače", "Vypnutí počítače", "Hybernace"}));
    EXPECT_EQ(Captions(AlarmModeTable),
              (std::vector<std::string>{"V určitou dobu (budík)", "Za určitou dobu (minutka)"}));
    EXPECT_EQ(Captions(LeadUnitTable), (std::vector<std::string>{"sekund", "minut", "hodin"}));
    // UTF-8 in the source: "Zpráva" is six letters in seven bytes.
    EXPECT_EQ(EventKindTable[aeMessage].Caption, "Zpr\xC3\xA1va");
}

TEST(ListTables, WarningTailsAreTheProgramsTexts) {
    std::vector<std::string> tails;
    for (const EventKindRow& row : EventKindTable)
        tails.emplace_back(row.WarningTail);
    EXPECT_EQ(tails,
              (std::vector<std::string>{"vyprší čas alarmu", "bude odhlášen aktuální uživatel",
                                        "bude aktivován úsporný režim", "bude restartován počítač",
                                        "bude vypnut počítač", "bude hybernizován počítač"}));
}

// A list whose items repeat could not be told apart by the user.
TEST(ListTables, CaptionsAreUniqueAndNotEmpty) {
    const auto check = [](const std::vector<std::string>& captions) {
        EXPECT_EQ(std::set<std::string>(captions.begin(), captions.end()).size(), captions.size());
        for (const std::string& caption : captions)
            EXPECT_FALSE(caption.empty());
    };
    check(Captions(EventKindTable));
    check(Captions(AlarmModeTable));
    check(Captions(LeadUnitTable));
}

// The spinner wraps at its Max to 0 and below 0 to Max - 1: that must be the
// largest number arming takes, and the largest lead must stay below a day
// (LeadTime lies between 0 and 23 hours).
TEST(ListTables, LeadUnitsAgreeWithTheSpinnerAndStayBelowADay) {
    for (const LeadUnitRow& row : LeadUnitTable) {
        SCOPED_TRACE(std::string(row.Caption));
        EXPECT_EQ(row.SpinnerMax, row.LargestCount + 1);
        EXPECT_GT(row.SecondsPerUnit, 0);
        EXPECT_LT(row.LargestCount * row.SecondsPerUnit, 24 * 60 * 60);
    }
}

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
