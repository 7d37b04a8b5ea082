// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/field_rules.h"
#include "support/field_model.h"

#include "common/numbers.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace vecernice {
namespace {

TEST(FieldTableTest, RangesAndWrapTargetsAgree) {
    for (const FieldRow& row : FieldTable) {
        SCOPED_TRACE(std::string(row.EditName));
        EXPECT_EQ(&Row(row.Id), &row);
        EXPECT_EQ(row.ValidMin, row.SpinMin + 1);
        EXPECT_EQ(row.ValidMax, row.SpinMax - 1);
        EXPECT_EQ(row.UpperWrapsTo, row.ValidMin);
        EXPECT_EQ(row.LowerWrapsTo, row.ValidMax);
        EXPECT_EQ(StrToInt(row.InitialText), row.InitialPosition);
    }
}

/// Texts set one after another, as typing or pasting does, then the result.
struct TypingCase {
    FieldId field;
    std::vector<std::string> typed;
    std::string text;
    int position;
};

std::ostream& operator<<(std::ostream& out, const TypingCase& c) {
    out << Row(c.field).EditName;
    for (const std::string& t : c.typed)
        out << " <" << t << ">";
    return out;
}

class TypingTest : public ::testing::TestWithParam<TypingCase> {};

TEST_P(TypingTest, LeavesTextAndPosition) {
    const TypingCase& c = GetParam();
    FieldModel field(c.field);
    for (const std::string& text : c.typed)
        field.SetText(text);
    EXPECT_EQ(field.Text(), c.text);
    EXPECT_EQ(field.Position(), c.position);
}

INSTANTIATE_TEST_SUITE_P(
    Sentinels, TypingTest,
    ::testing::Values(
        TypingCase{FieldId::Edit1, {"24"}, "0", 0}, TypingCase{FieldId::Edit1, {"-1"}, "23", 23},
        TypingCase{FieldId::Edit1, {"2", "24"}, "0", 0}, TypingCase{FieldId::Edit2, {"60"}, "0", 0},
        TypingCase{FieldId::Edit2, {"-1"}, "59", 59}, TypingCase{FieldId::Edit3, {"-1"}, "59", 59},
        TypingCase{FieldId::Edit3, {"60"}, "0", 0}, TypingCase{FieldId::Edit4, {"32"}, "1", 1},
        TypingCase{FieldId::Edit4, {"0"}, "31", 31}, TypingCase{FieldId::Edit5, {"13"}, "1", 1},
        TypingCase{FieldId::Edit5, {"0"}, "12", 12},
        TypingCase{FieldId::Edit6, {"2101"}, "2004", 2004},
        TypingCase{FieldId::Edit6, {"2050", "2003"}, "2100", 2100},
        TypingCase{FieldId::Edit1, {"+24"}, "0", 0}, TypingCase{FieldId::Edit1, {"024"}, "0", 0}));

INSTANTIATE_TEST_SUITE_P(NotANumber, TypingTest,
                         ::testing::Values(TypingCase{FieldId::Edit1, {"7", ""}, "7", 7},
                                           TypingCase{FieldId::Edit2, {"05", ""}, "5", 5},
                                           TypingCase{FieldId::Edit4, {"15", "15x"}, "15", 15},
                                           TypingCase{FieldId::Edit2, {"05", "a"}, "5", 5},
                                           TypingCase{FieldId::Edit6, {"2050", ""}, "2050", 2050},
                                           TypingCase{FieldId::Edit1, {"8", "-"}, "8", 8},
                                           TypingCase{FieldId::Edit1, {"8", " 8"}, "8", 8},
                                           TypingCase{
                                               FieldId::Edit3, {"12", "99999999999"}, "12", 12},
                                           TypingCase{FieldId::Edit5, {"3", "čt"}, "3", 3}));

INSTANTIATE_TEST_SUITE_P(
    AsTyped, TypingTest,
    ::testing::Values(TypingCase{FieldId::Edit2, {"05"}, "05", 5},
                      TypingCase{FieldId::Edit1, {"007"}, "007", 7},
                      TypingCase{FieldId::Edit3, {"+7"}, "+7", 7},
                      TypingCase{FieldId::Edit6, {"2", "20", "205", "2050"}, "2050", 2050},
                      // Beyond the range: stays for arming to refuse, the
                      // spinner sits at its end.
                      TypingCase{FieldId::Edit1, {"99"}, "99", 24},
                      TypingCase{FieldId::Edit2, {"-5"}, "-5", -1},
                      TypingCase{FieldId::Edit4, {"31"}, "31", 31}));

/// Spinner clicks from a starting text.
struct ClickCase {
    FieldId field;
    std::string start;
    std::vector<SpinStep> steps;
    std::string text;
    int position;
};

std::ostream& operator<<(std::ostream& out, const ClickCase& c) {
    out << Row(c.field).SpinnerName << " from <" << c.start << ">";
    for (const SpinStep step : c.steps)
        out << (step == SpinStep::Up ? " up" : " down");
    return out;
}

class ClickTest : public ::testing::TestWithParam<ClickCase> {};

TEST_P(ClickTest, WrapsAndPads) {
    const ClickCase& c = GetParam();
    FieldModel field(c.field);
    field.SetText(c.start);
    for (const SpinStep step : c.steps)
        ClickSpinner(c.field, field, step);
    EXPECT_EQ(field.Text(), c.text);
    EXPECT_EQ(field.Position(), c.position);
}

constexpr SpinStep Up = SpinStep::Up;
constexpr SpinStep Down = SpinStep::Down;

INSTANTIATE_TEST_SUITE_P(AcrossEnds, ClickTest,
                         ::testing::Values(ClickCase{FieldId::Edit1, "23", {Up}, "0", 0},
                                           ClickCase{FieldId::Edit1, "0", {Down}, "23", 23},
                                           ClickCase{FieldId::Edit2, "59", {Up}, "00", 0},
                                           ClickCase{FieldId::Edit2, "00", {Down}, "59", 59},
                                           ClickCase{FieldId::Edit3, "59", {Up}, "00", 0},
                                           ClickCase{FieldId::Edit3, "0", {Down}, "59", 59},
                                           ClickCase{FieldId::Edit4, "31", {Up}, "1", 1},
                                           ClickCase{FieldId::Edit4, "1", {Down}, "31", 31},
                                           ClickCase{FieldId::Edit5, "12", {Up}, "1", 1},
                                           ClickCase{FieldId::Edit5, "1", {Down}, "12", 12},
                                           ClickCase{FieldId::Edit6, "2100", {Up}, "2004", 2004},
                                           ClickCase{FieldId::Edit6, "2004", {Down}, "2100", 2100},
                                           ClickCase{FieldId::Edit8, "59", {Up}, "0", 0},
                                           ClickCase{FieldId::Edit8, "0", {Down}, "59", 59}));

INSTANTIATE_TEST_SUITE_P(Inside, ClickTest,
                         ::testing::Values(ClickCase{FieldId::Edit1, "5", {Up}, "6", 6},
                                           ClickCase{FieldId::Edit1, "007", {Up}, "8", 8},
                                           ClickCase{FieldId::Edit2, "05", {Up}, "06", 6},
                                           ClickCase{FieldId::Edit2, "09", {Up}, "10", 10},
                                           ClickCase{FieldId::Edit3, "10", {Down}, "09", 9},
                                           ClickCase{
                                               FieldId::Edit6, "2050", {Up, Up}, "2052", 2052},
                                           ClickCase{FieldId::Edit8, "5", {Down}, "4", 4},
                                           // A number typed beyond the range: the spinner sits on
                                           // its end and a click continues from there.
                                           ClickCase{FieldId::Edit1, "99", {Up}, "0", 0},
                                           ClickCase{FieldId::Edit1, "99", {Down}, "23", 23},
                                           ClickCase{FieldId::Edit6, "2", {Up}, "2004", 2004}));

TEST(ClickFocusTest, AlarmSpinnersFocusTheirFieldLeadSpinnerDoesNot) {
    for (const FieldRow& row : FieldTable) {
        SCOPED_TRACE(std::string(row.SpinnerName));
        FieldModel field(row.Id);
        field.SetText(std::string(row.InitialText));
        ClickSpinner(row.Id, field, SpinStep::Up);
        EXPECT_EQ(field.FocusCount() > 0, row.Id != FieldId::Edit8);
    }
}

TEST(ClickFocusTest, ChangingFocusesAndAllows) {
    FieldModel minutes(FieldId::Edit2);
    EXPECT_TRUE(SpinnerChanging(FieldId::Edit2, minutes));
    EXPECT_EQ(minutes.FocusCount(), 1);
    FieldModel lead(FieldId::Edit8);
    EXPECT_TRUE(SpinnerChanging(FieldId::Edit8, lead));
    EXPECT_EQ(lead.FocusCount(), 0);
}

/// Leaving a field that shows a text.
struct ExitCase {
    FieldId field;
    std::string typed;
    std::string text;
};

std::ostream& operator<<(std::ostream& out, const ExitCase& c) {
    return out << Row(c.field).EditName << " <" << c.typed << ">";
}

class ExitTest : public ::testing::TestWithParam<ExitCase> {};

TEST_P(ExitTest, PadsMinutesAndSeconds) {
    const ExitCase& c = GetParam();
    FieldModel field(c.field);
    field.SetText(c.typed);
    FieldExited(c.field, field);
    EXPECT_EQ(field.Text(), c.text);
    EXPECT_EQ(StrToInt(field.Text()), field.Position());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ExitTest,
    ::testing::Values(ExitCase{FieldId::Edit2, "5", "05"}, ExitCase{FieldId::Edit2, "45", "45"},
                      ExitCase{FieldId::Edit2, "+7", "07"}, ExitCase{FieldId::Edit2, "007", "07"},
                      ExitCase{FieldId::Edit2, "60", "00"}, ExitCase{FieldId::Edit2, "-0", "00"},
                      ExitCase{FieldId::Edit2, "", "00"}, ExitCase{FieldId::Edit3, "9", "09"},
                      ExitCase{FieldId::Edit3, "010", "10"}, ExitCase{FieldId::Edit1, "5", "5"},
                      ExitCase{FieldId::Edit4, "05", "05"}));

// "-5" is padded into "0-5", which is no number: the field takes the
// spinner's position, the lower end, which wraps to the upper.
TEST(ExitTest, NegativeMinutesAndSecondsEndAt59) {
    for (const FieldId id : {FieldId::Edit2, FieldId::Edit3}) {
        for (const char* typed : {"-5", "-12"}) {
            FieldModel field(id);
            field.SetText(typed);
            FieldExited(id, field);
            EXPECT_EQ(field.Text(), "59") << Row(id).EditName << " <" << typed << ">";
            EXPECT_EQ(field.Position(), 59);
        }
    }
}

struct PadCase {
    const char* text;
    const char* padded;
};

TEST(PadTwoDigitsTest, PadsNumbersBelowTen) {
    for (const PadCase& c :
         {PadCase{"0", "00"}, PadCase{"5", "05"}, PadCase{"+5", "0+5"}, PadCase{"05", "005"},
          PadCase{"10", "10"}, PadCase{"-5", "0-5"}, PadCase{"", ""}, PadCase{"x", "x"}})
        EXPECT_EQ(PadTwoDigits(c.text), c.padded) << c.text;
}

TEST(EnterKeyTest, OnlyEnterMovesOn) {
    EXPECT_TRUE(MovesFocusToNext(13));
    for (const int key : {9, 10, 27, 32, int{'0'}, int{'a'}})
        EXPECT_FALSE(MovesFocusToNext(key)) << key;
}

} // namespace
} // namespace vecernice
