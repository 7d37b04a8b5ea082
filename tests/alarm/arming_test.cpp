// SPDX-License-Identifier: GPL-3.0-or-later
#include "alarm/arming.h"
#include "support/fake_clock.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <variant>
#include <vector>

namespace vecernice {
namespace {

using testing::FakeClock;

/// Returns the given moments one per read (the last one again after that) and
/// counts the reads.
class ScriptedClock final : public Clock {
public:
    // The list needs at least one moment. With none, size() - 1 wraps to a huge unsigned value,
    // the clamp in Now() lets index 0 through, and the read runs past the end.
    explicit ScriptedClock(std::vector<TDateTime> moments)
        : moments_(std::move(moments)) {}
    [[nodiscard]] TDateTime Now() const override {
        // The index stops at the last entry: with two moments, reads 0, 1, 2 and 3 return entries
        // 0, 1, 1 and 1. A check that reads more often than the script expects gets a valid time,
        // and the surplus shows up in the counter.
        const auto i = std::min(reads, moments_.size() - 1);
        ++reads;
        return moments_[i];
    }
    // Mutable because Now() is const in the Clock interface. Tests compare it to pin how often the
    // code under test consults the clock.
    mutable std::size_t reads = 0;

private:
    std::vector<TDateTime> moments_;
};

// Reference moment for the literal dates below: day "20" in Edit4 means today, "21" tomorrow and
// "19" yesterday. Moving it means changing those fields as well.
const TDateTime Now = FakeClock::At(2027, 5, 20, 12, 0, 0);

/// A clock-time alarm tomorrow at 6:30:00, no warning, no sound.
ArmingFields Tomorrow() {
    ArmingFields f;
    // The fields hold text as typed into the editor: Edit1 to Edit3 are hours, minutes and
    // seconds, Edit4 to Edit6 day, month and year.
    f.Edit1 = "6";
    f.Edit2 = "30";
    f.Edit3 = "00";
    f.Edit4 = "21";
    f.Edit5 = "5";
    f.Edit6 = "2027";
    f.ComboBox1 = amAtTime;
    return f;
}

/// A delay of 23:59:59, long enough for any lead.
ArmingFields LongDelay() {
    ArmingFields f = Tomorrow();
    // The date fields keep tomorrow's values, which do not matter for a delay.
    f.ComboBox1 = amAfterDelay;
    f.Edit1 = "23";
    f.Edit2 = "59";
    f.Edit3 = "59";
    return f;
}

// Takes the fields by value, so a test can try several leads on the same base without one carrying
// over into the next. The unit is a plain int so that a number outside the lu constants can be
// passed too.
ArmingFields WithLead(ArmingFields f, const char* number, int unit) {
    f.CheckBox2 = true;
    f.Edit8 = number;
    f.ComboBox3 = unit;
    return f;
}

// Folds the result into one number, with 0 standing for "armed", so tables can list accepted and
// refused input in the same column.
int RefusalNumber(const ArmingFields& f, TDateTime now = Now) {
    const FakeClock clock(now);
    const ArmingResult r = CheckArming(f, clock);
    const auto* refusal = std::get_if<ArmingRefusal>(&r);
    return refusal ? refusal->Number : 0;
}

ArmedAlarm Armed(const ArmingFields& f, TDateTime now = Now) {
    const FakeClock clock(now);
    const ArmingResult r = CheckArming(f, clock);
    // ADD_FAILURE records the failure without leaving the function, which a helper with a return
    // value needs: the fatal ASSERT macros work only in functions returning void.
    if (const auto* refusal = std::get_if<ArmingRefusal>(&r))
        ADD_FAILURE() << "refused with " << refusal->Number;
    // After an unexpected refusal the caller gets a default alarm, so its remaining expectations
    // still run instead of std::get throwing.
    return std::get_if<ArmedAlarm>(&r) ? std::get<ArmedAlarm>(r) : ArmedAlarm{};
}

TEST(ArmingRefusal, TextsAndCaptions) {
    // Texts repeat on purpose. Refusals 1 and 5 share a text and differ in the caption, while 4
    // and 6 agree in both, so Number is the one member that tells those two apart.
    const std::pair<const char*, const char*> expected[] = {
        {"Špatně zadaný čas alarmu!", "Špatný čas alarmu"},
        {"Špatně zadané datum alarmu!", "Špatné datum alarmu"},
        {"Špatně zadané čas a datum alarmu!", "Špatné datum a čas alarmu"},
        {"Špatně zadaný čas upozornění na alarm!", "Špatně zadaný čas"},
        {"Špatně zadaný čas alarmu!", "Špatně zadaný čas"},
        {"Špatně zadaný čas upozornění na alarm!", "Špatně zadaný čas"},
    };
    // Refusals are numbered from 1 and the array from 0, hence n - 1 below.
    for (int n = 1; n <= 6; ++n) {
        const ArmingRefusal r = ArmingRefusalFor(n);
        EXPECT_EQ(r.Number, n);
        EXPECT_EQ(r.Text, expected[n - 1].first) << n;
        EXPECT_EQ(r.Caption, expected[n - 1].second) << n;
    }
}

// One edit to otherwise valid fields, with the refusal it must lead to.
struct FieldCase {
    const char* name;
    std::function<void(ArmingFields&)> change;
    int refusal; // 0: armed
};

TEST(CheckArming, FieldChecksInOrder) {
    // Fields are judged one at a time from hours to year, and the first fault decides. Hours "24"
    // with minutes "x" give 1, because the range of the hours is checked before the minutes are
    // read; hours "x" with minutes "99" give 3. Unreadable text gives 3 in time and date alike, a
    // range fault gives 1 for the time and 2 for the date. The past check comes last: year 2004 is
    // in range and therefore ends in 5. 2100 is no leap year, being divisible by 100 but not by
    // 400.
    const FieldCase cases[] = {
        {"hours 24", [](auto& f) { f.Edit1 = "24"; }, 1},
        {"hours -1", [](auto& f) { f.Edit1 = "-1"; }, 1},
        {"minutes 60", [](auto& f) { f.Edit2 = "60"; }, 1},
        {"seconds 60", [](auto& f) { f.Edit3 = "60"; }, 1},
        {"hours empty", [](auto& f) { f.Edit1 = ""; }, 3},
        {"minutes text", [](auto& f) { f.Edit2 = "x"; }, 3},
        {"seconds blank", [](auto& f) { f.Edit3 = " 5"; }, 3},
        {"hours range before minutes text", [](auto& f) { f.Edit1 = "24", f.Edit2 = "x"; }, 1},
        {"hours text before minutes range", [](auto& f) { f.Edit1 = "x", f.Edit2 = "99"; }, 3},
        {"time before date", [](auto& f) { f.Edit3 = "60", f.Edit4 = "x"; }, 1},
        {"day 0", [](auto& f) { f.Edit4 = "0"; }, 2},
        {"day 32", [](auto& f) { f.Edit4 = "32"; }, 2},
        {"month 13", [](auto& f) { f.Edit5 = "13"; }, 2},
        {"year 2003", [](auto& f) { f.Edit6 = "2003"; }, 2},
        {"year 2101", [](auto& f) { f.Edit6 = "2101"; }, 2},
        {"year 2004 passes, lies in the past", [](auto& f) { f.Edit6 = "2004"; }, 5},
        {"year 2100", [](auto& f) { f.Edit6 = "2100"; }, 0},
        {"day text", [](auto& f) { f.Edit4 = "abc"; }, 3},
        {"year empty", [](auto& f) { f.Edit6 = ""; }, 3},
        {"day range before month text", [](auto& f) { f.Edit4 = "32", f.Edit5 = "x"; }, 2},
        {"day text before month range", [](auto& f) { f.Edit4 = "x", f.Edit5 = "13"; }, 3},
        {"31 April", [](auto& f) { f.Edit4 = "31", f.Edit5 = "4"; }, 2},
        {"31 June", [](auto& f) { f.Edit4 = "31", f.Edit5 = "6"; }, 2},
        {"31 September", [](auto& f) { f.Edit4 = "31", f.Edit5 = "9"; }, 2},
        {"31 November", [](auto& f) { f.Edit4 = "31", f.Edit5 = "11"; }, 2},
        {"30 February", [](auto& f) { f.Edit4 = "30", f.Edit5 = "2"; }, 2},
        {"31 December", [](auto& f) { f.Edit4 = "31", f.Edit5 = "12"; }, 0},
        {"29 February 2028", [](auto& f) { f.Edit4 = "29", f.Edit5 = "2", f.Edit6 = "2028"; }, 0},
        {"29 February 2100", [](auto& f) { f.Edit4 = "29", f.Edit5 = "2", f.Edit6 = "2100"; }, 2},
        {"leading zeros and sign", [](auto& f) { f.Edit1 = "+06", f.Edit4 = "021"; }, 0},
        {"one second in the past",
         [](auto& f) { f.Edit1 = "11", f.Edit2 = "59", f.Edit3 = "59", f.Edit4 = "20"; }, 5},
        {"exactly now",
         [](auto& f) { f.Edit1 = "12", f.Edit2 = "0", f.Edit3 = "0", f.Edit4 = "20"; }, 0},
    };
    for (const auto& c : cases) {
        // Fresh fields for every case, so that one change cannot leak into the next.
        ArmingFields f = Tomorrow();
        c.change(f);
        EXPECT_EQ(RefusalNumber(f), c.refusal) << c.name;
    }
}

TEST(CheckArming, LeadRangePerUnit) {
    // Seconds and minutes go up to 59, hours up to 23, and 0 is accepted. Sixty seconds is refused
    // although one minute would pass: the number is judged within its own unit and not converted.
    // A unit of 3 is refused with 4 as well.
    const std::tuple<const char*, int, int> cases[] = {
        {"59", luSeconds, 0}, {"60", luSeconds, 4}, {"59", luMinutes, 0}, {"60", luMinutes, 4},
        {"23", luHours, 0},   {"24", luHours, 4},   {"0", luHours, 0},    {"-1", luSeconds, 4},
        {"", luMinutes, 4},   {"1,5", luHours, 4},  {"5", 3, 4},
    };
    // The delay of 23:59:59 exceeds the longest accepted lead of 23 hours, so refusal 6 cannot get
    // in the way of what is tested here.
    for (const auto& [number, unit, refusal] : cases)
        EXPECT_EQ(RefusalNumber(WithLead(LongDelay(), number, unit)), refusal)
            << number << " unit " << unit;
    // Leads are stored as fractions of a day, which is what EncodeTime yields; 23 hours is 23/24.
    EXPECT_EQ(Armed(WithLead(LongDelay(), "23", luHours)).LeadTime, *EncodeTime(23, 0, 0));
    EXPECT_EQ(Armed(WithLead(LongDelay(), "59", luMinutes)).LeadTime, *EncodeTime(0, 59, 0));
    EXPECT_EQ(Armed(WithLead(LongDelay(), "7", luSeconds)).LeadTime, *EncodeTime(0, 0, 7));
}

TEST(CheckArming, LeadIsCheckedAfterTheDateAndBeforeThePastCheck) {
    // The fields carry two faults at a time and the expected number shows which check comes first.
    // Day 32 beats the lead of 60 minutes, and that lead beats the alarm at 11:30 today, half an
    // hour before Now.
    ArmingFields f = WithLead(Tomorrow(), "60", luMinutes);
    f.Edit4 = "32";
    EXPECT_EQ(RefusalNumber(f), 2);
    f.Edit4 = "20";
    f.Edit1 = "11"; // in the past as well
    EXPECT_EQ(RefusalNumber(f), 4);
}

TEST(CheckArming, WarningMomentInThePastAtClockTime) {
    ArmingFields f = Tomorrow();
    f.Edit1 = "12";
    f.Edit2 = "05";
    f.Edit4 = "20"; // five minutes ahead
    // The alarm is at 12:05. A lead of 10 minutes puts the warning at 11:55, before Now, while 4
    // minutes puts it at 12:01.
    EXPECT_EQ(RefusalNumber(WithLead(f, "10", luMinutes)), 6);
    EXPECT_EQ(RefusalNumber(WithLead(f, "4", luMinutes)), 0);
    // WithLead worked on copies, so the warning is still off in f. An empty lead would give
    // refusal 4 if it were read.
    f.Edit8 = ""; // not read while the warning is off
    const ArmedAlarm a = Armed(f);
    EXPECT_EQ(a.LeadTime, 0);
    EXPECT_FALSE(a.WarningPending);
}

TEST(CheckArming, ClockTimeChecksReadNowAfresh) {
    ArmingFields f = WithLead(Tomorrow(), "10", luMinutes);
    // An alarm at 12:10 with a lead of 10 minutes has its warning moment exactly at Now, between
    // the two scripted reads.
    f.Edit1 = "12";
    f.Edit2 = "10";
    f.Edit4 = "20";
    // Not in the past at the first read; the warning moment is at the second.
    ScriptedClock clock({Now - 1.0 / SecsPerDay, Now + 1.0 / SecsPerDay});
    // The first read, 11:59:59, lets the alarm at 12:10 pass. The second, 12:00:01, is one second
    // after the warning moment and leads to 6. Reusing the first read for both checks would arm
    // the alarm.
    const ArmingResult r = CheckArming(f, clock);
    ASSERT_TRUE(std::holds_alternative<ArmingRefusal>(r));
    EXPECT_EQ(std::get<ArmingRefusal>(r).Number, 6);
    EXPECT_EQ(clock.reads, 2u);
}

TEST(CheckArming, ClockTimeAlarmMoment) {
    ArmingFields f = WithLead(Tomorrow(), "10", luMinutes);
    f.Edit2 = "05";
    // "09" must read as decimal 9; a parser that took the leading zero for octal would fail on it.
    f.Edit3 = "09";
    const ArmedAlarm a = Armed(f);
    EXPECT_TRUE(a.AtTimeMode);
    EXPECT_EQ(a.AlarmTime, FakeClock::At(2027, 5, 21, 6, 5, 9));
    EXPECT_EQ(a.LeadTime, *EncodeTime(0, 10, 0));
    EXPECT_TRUE(a.WarningPending);
}

TEST(CheckArming, DelayIgnoresTheDateFields) {
    ArmingFields f = Tomorrow();
    f.ComboBox1 = amAfterDelay;
    f.Edit1 = "0";
    f.Edit2 = "5";
    f.Edit3 = "0";
    // With a clock time these fields would be refused. A delay must arm regardless of them.
    f.Edit4 = "abc";
    f.Edit5 = "";
    f.Edit6 = "2101";
    // The second moment is a whole day later, so a delay that read the clock twice could end up
    // with an alarm a day off.
    ScriptedClock clock({Now, Now + 1});
    const ArmingResult r = CheckArming(f, clock);
    ASSERT_TRUE(std::holds_alternative<ArmedAlarm>(r));
    const ArmedAlarm& a = std::get<ArmedAlarm>(r);
    EXPECT_FALSE(a.AtTimeMode);
    EXPECT_EQ(a.AlarmTime, Now + *EncodeTime(0, 5, 0));
    EXPECT_EQ(clock.reads, 1u);
}

TEST(CheckArming, DelayAgainstLead) {
    ArmingFields f = LongDelay();
    f.Edit1 = "0";
    f.Edit2 = "05";
    f.Edit3 = "00";
    EXPECT_EQ(RefusalNumber(WithLead(f, "10", luMinutes)), 6);
    EXPECT_EQ(RefusalNumber(WithLead(f, "301", luSeconds)), 4); // out of its unit's range first
    // A lead equal to the delay is still accepted: the warning then falls on the moment of arming.
    const ArmedAlarm equal = Armed(WithLead(f, "5", luMinutes));
    EXPECT_EQ(equal.LeadTime, *EncodeTime(0, 5, 0));
    EXPECT_EQ(equal.AlarmTime - equal.LeadTime, Now);

    // A delay of 0:00:00 is valid and gives an alarm that is due at once.
    f.Edit2 = "0";
    const ArmedAlarm zero = Armed(f);
    EXPECT_EQ(zero.AlarmTime, Now);
}

TEST(CheckArming, MessageKindAndSounds) {
    ArmingFields f = Tomorrow();
    f.ComboBox2 = aeMessage;
    f.Edit7 = "Vstávej";
    f.Edit7Enabled = true;
    f.CheckBox3 = true;
    f.Edit9 = "/home/u/alarm.mp3";
    // The path stays filled in while its box is unticked, and the armed alarm must come out
    // without a warning sound.
    f.CheckBox4 = false;
    f.Edit10 = "/home/u/warn.wav";
    ArmedAlarm a = Armed(f);
    EXPECT_EQ(a.EventKind, aeMessage);
    EXPECT_EQ(a.MessageText, "Vstávej");
    EXPECT_EQ(a.AlarmSound, "/home/u/alarm.mp3");
    EXPECT_EQ(a.WarningSound, "");

    f.ComboBox2 = aeHibernate;
    // Edit7 still holds its text; the disabled box alone must keep it out of the alarm.
    f.Edit7Enabled = false;
    f.CheckBox3 = false;
    f.CheckBox4 = true;
    a = Armed(f);
    EXPECT_EQ(a.EventKind, aeHibernate);
    EXPECT_EQ(a.MessageText, "");
    EXPECT_EQ(a.AlarmSound, "");
    EXPECT_EQ(a.WarningSound, "/home/u/warn.wav");

    f.Edit10 = ""; // ticked with an empty path: no sound
    EXPECT_EQ(Armed(f).WarningSound, "");
}

/// "Aktivovat" as the program runs it: the check, then the commit only when
/// accepted. Returns the refusal, or nothing once armed.
std::optional<ArmingRefusal> CheckThenCommit(AlarmState& state, const ArmingFields& fields,
                                             const Clock& clock) {
    const ArmingResult result = CheckArming(fields, clock);
    if (const auto* refusal = std::get_if<ArmingRefusal>(&result))
        return *refusal;
    // The refusal has already returned, so the variant holds an ArmedAlarm here.
    CommitArming(state, std::get<ArmedAlarm>(result), clock);
    return std::nullopt;
}

TEST(ArmAlarm, CommitsEveryFieldAndArmedAtLast) {
    AlarmState s;
    ArmingFields f = WithLead(Tomorrow(), "2", luHours);
    f.ComboBox2 = aeRestart;
    f.CheckBox4 = true;
    f.Edit10 = "/w.wav";
    // The check of a clock-time alarm with a warning takes two reads and the commit a third.
    // ArmedAt must therefore be Now + 0.25, six hours later, and not a moment left over from the
    // check.
    ScriptedClock clock({Now, Now, Now + 0.25});
    EXPECT_FALSE(CheckThenCommit(s, f, clock));
    EXPECT_TRUE(s.AlarmActive);
    EXPECT_TRUE(s.WarningPending);
    EXPECT_TRUE(s.AtTimeMode);
    EXPECT_EQ(s.EventKind, aeRestart);
    EXPECT_EQ(s.AlarmTime, FakeClock::At(2027, 5, 21, 6, 30, 0));
    EXPECT_EQ(s.LeadTime, *EncodeTime(2, 0, 0));
    EXPECT_EQ(s.ArmedAt, Now + 0.25);
    EXPECT_EQ(s.WarningSound, "/w.wav");
    EXPECT_EQ(s.AlarmSound, "");
    EXPECT_EQ(s.MessageText, "");
}

TEST(ArmAlarm, ReplacesAnArmedAlarm) {
    AlarmState s;
    // Leftovers of an earlier alarm. The new one has no warning, message or sound, so the commit
    // has to clear these members and not just skip them.
    s.AlarmActive = true;
    s.WarningPending = true;
    s.MessageText = "staré";
    s.AlarmSound = "/old.mp3";
    ArmingFields f = LongDelay();
    f.ComboBox2 = aePowerOff;
    f.Edit7Enabled = false;
    const FakeClock clock(Now);
    EXPECT_FALSE(CheckThenCommit(s, f, clock));
    EXPECT_FALSE(s.WarningPending);
    EXPECT_FALSE(s.AtTimeMode);
    EXPECT_EQ(s.EventKind, aePowerOff);
    EXPECT_EQ(s.MessageText, "");
    EXPECT_EQ(s.AlarmSound, "");
    EXPECT_EQ(s.ArmedAt, Now);
}

TEST(ArmAlarm, RefusalLeavesTheArmedAlarmUntouched) {
    AlarmState before;
    before.AlarmActive = true;
    before.WarningPending = true;
    before.EventKind = aeMessage;
    before.MessageText = "Původní zpráva";
    before.AlarmTime = Now + 1;
    before.LeadTime = *EncodeTime(0, 1, 0);
    before.ArmedAt = Now - 1;
    before.AlarmSound = "/a.mp3";

    // One set of fields for each of the refusals 4, 5 and 6. For the last, the alarm is at 1:30 on
    // 21 May and a lead of 23 hours puts the warning at 2:30 on 20 May, before noon.
    ArmingFields badLead = WithLead(Tomorrow(), "99", luMinutes);
    ArmingFields past = Tomorrow();
    past.Edit4 = "19";
    ArmingFields warningPast = WithLead(Tomorrow(), "23", luHours);
    warningPast.Edit1 = "1";
    for (ArmingFields* f : {&badLead, &past, &warningPast}) {
        // Message and kind differ from those of the armed alarm, so a partial write before the
        // refusal would show.
        f->Edit7 = "Nová zpráva";
        f->Edit7Enabled = true;
        f->ComboBox2 = aeLogOff;
    }
    const std::pair<ArmingFields*, int> cases[] = {{&badLead, 4}, {&past, 5}, {&warningPast, 6}};
    for (const auto& [fields, number] : cases) {
        AlarmState s = before;
        const FakeClock clock(Now);
        const auto refusal = CheckThenCommit(s, *fields, clock);
        ASSERT_TRUE(refusal);
        EXPECT_EQ(refusal->Number, number);
        EXPECT_EQ(s.MessageText, "Původní zpráva");
        EXPECT_EQ(s.EventKind, aeMessage);
        EXPECT_TRUE(s.AlarmActive && s.WarningPending);
        EXPECT_EQ(s.AlarmTime, before.AlarmTime);
        EXPECT_EQ(s.LeadTime, before.LeadTime);
        EXPECT_EQ(s.ArmedAt, before.ArmedAt);
        EXPECT_EQ(s.AlarmSound, before.AlarmSound);
    }
}

} // namespace
} // namespace vecernice
