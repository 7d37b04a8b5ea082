// SPDX-License-Identifier: GPL-3.0-or-later
#include "alarm/command_line.h"

#include "alarm/arming.h"
#include "support/fake_clock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vecernice {
namespace {

using testing::FakeClock;

// 20 May 2027, 12:00:00.
const TDateTime Noon = FakeClock::At(2027, 5, 20, 12, 0, 0);

// Brackets keep empty arguments and spaces visible in failure messages: "--in" followed by an
// empty value prints as [--in][].
std::string Describe(const std::vector<std::string>& arguments) {
    std::string text;
    for (const auto& argument : arguments)
        text += "[" + argument + "]";
    return text;
}

// The table fixes how arguments are split as well as which fault is reported. A value follows as
// the next argument or after "=", so "--in45m" is an unknown option. The argument after "--in" is
// its value even with a leading dash, which is why "-5m" is reported as a malformed value and not
// as an unknown option.
TEST(ParseCommandLine, ActionsAndTheirErrors) {
    struct Case {
        std::vector<std::string> arguments;
        // Compared for parsed lines alone; rows with an error carry Start as a filler.
        CommandAction action;
        std::string error; // empty: parsed
    };
    // clang-format off
    const Case cases[] = {
        {{}, CommandAction::Start, ""},
        {{"--login"}, CommandAction::Login, ""},
        {{"--cancel"}, CommandAction::Cancel, ""},
        {{"--status"}, CommandAction::Status, ""},
        {{"--help"}, CommandAction::Help, ""},
        {{"--version"}, CommandAction::Version, ""},
        // --help and --version answer at once, also after a fault.
        {{"--cancel", "--help", "--nonsense"}, CommandAction::Help, ""},
        {{"--in", "45m", "--version"}, CommandAction::Version, ""},
        {{"--in", "45m"}, CommandAction::Arm, ""},
        {{"--in=0:45"}, CommandAction::Arm, ""},
        {{"--at", "7:15", "--date", "24.12.2027", "--event", "poweroff"}, CommandAction::Arm, ""},
        // Unknown options and stray arguments.
        {{"--nonsense"}, CommandAction::Start, "vecernice: neznámá volba --nonsense"},
        {{"--in45m"}, CommandAction::Start, "vecernice: neznámá volba --in45m"},
        {{"-h"}, CommandAction::Start, "vecernice: neznámá volba -h"},
        {{"--"}, CommandAction::Start, "vecernice: neznámá volba --"},
        {{"7:15"}, CommandAction::Start, "vecernice: nečekaný argument „7:15“"},
        {{"-"}, CommandAction::Start, "vecernice: nečekaný argument „-“"},
        {{"--HELP"}, CommandAction::Start, "vecernice: neznámá volba --HELP"},
        // Values.
        {{"--in"}, CommandAction::Start, "vecernice: volba --in potřebuje hodnotu"},
        {{"--cancel=yes"}, CommandAction::Start, "vecernice: volba --cancel nebere hodnotu"},
        {{"--in", "45m", "--in", "5m"}, CommandAction::Start, "vecernice: volba --in je zadána dvakrát"},
        // Combinations.
        {{"--cancel", "--status"}, CommandAction::Start, "vecernice: volby --cancel a --status nelze použít spolu"},
        {{"--login", "--in", "5m"}, CommandAction::Start, "vecernice: volby --login a --in nelze použít spolu"},
        {{"--in", "5m", "--at", "7:00"}, CommandAction::Start, "vecernice: volby --in a --at nelze použít spolu"},
        {{"--event", "poweroff"}, CommandAction::Start, "vecernice: chybí čas alarmu (--in nebo --at)"},
        {{"--in", "5m", "--date", "1.1.2028"}, CommandAction::Start, "vecernice: volba --date patří jen k --at"},
        {{"--in", "5m", "--event", "poweroff", "--message", "x"}, CommandAction::Start,
         "vecernice: zprávu (--message) má jen událost message"},
        // Malformed values: the form, not the range, which is arming's.
        {{"--in", "45"}, CommandAction::Start, "vecernice: chybná hodnota volby --in: „45“"},
        {{"--in", "45 m"}, CommandAction::Start, "vecernice: chybná hodnota volby --in: „45 m“"},
        {{"--in", "-5m"}, CommandAction::Start, "vecernice: chybná hodnota volby --in: „-5m“"},
        {{"--in", "1:2:3:4"}, CommandAction::Start, "vecernice: chybná hodnota volby --in: „1:2:3:4“"},
        {{"--in", "1:"}, CommandAction::Start, "vecernice: chybná hodnota volby --in: „1:“"},
        {{"--in", ""}, CommandAction::Start, "vecernice: chybná hodnota volby --in: „“"},
        {{"--at", "7"}, CommandAction::Start, "vecernice: chybná hodnota volby --at: „7“"},
        {{"--at", "7:150"}, CommandAction::Start, "vecernice: chybná hodnota volby --at: „7:150“"},
        {{"--at", "7h"}, CommandAction::Start, "vecernice: chybná hodnota volby --at: „7h“"},
        {{"--at", "7:15", "--date", "24.12."}, CommandAction::Start, "vecernice: chybná hodnota volby --date: „24.12.“"},
        {{"--at", "7:15", "--date", "24.12.27"}, CommandAction::Start, "vecernice: chybná hodnota volby --date: „24.12.27“"},
        {{"--at", "7:15", "--date", "2027/12/24"}, CommandAction::Start, "vecernice: chybná hodnota volby --date: „2027/12/24“"},
        {{"--in", "5m", "--event", "shutdown"}, CommandAction::Start, "vecernice: chybná hodnota volby --event: „shutdown“"},
        {{"--in", "5m", "--warn", "10"}, CommandAction::Start, "vecernice: chybná hodnota volby --warn: „10“"},
        {{"--in", "5m", "--warn", "1:00"}, CommandAction::Start, "vecernice: chybná hodnota volby --warn: „1:00“"},
        // In range or not, a well-formed time is arming's to judge.
        {{"--at", "25:99"}, CommandAction::Arm, ""},
        {{"--in", "1500m", "--warn", "99h"}, CommandAction::Arm, ""},
    };
    // clang-format on
    for (const Case& c : cases) {
        const auto parsed = ParseCommandLine(c.arguments);
        if (c.error.empty()) {
            // The streamed part runs only if the assertion fails. The variant then holds a
            // UsageError, so reading it there does not throw.
            ASSERT_TRUE(std::holds_alternative<CommandLine>(parsed))
                << Describe(c.arguments) << std::get<UsageError>(parsed).Text;
            EXPECT_EQ(std::get<CommandLine>(parsed).Action, c.action) << Describe(c.arguments);
        } else {
            // Asserted first because std::get on the next line would throw if the arguments had
            // been accepted.
            ASSERT_TRUE(std::holds_alternative<UsageError>(parsed)) << Describe(c.arguments);
            // The whole text is compared, so a reworded message or a different fault reported
            // first both fail.
            EXPECT_EQ(std::get<UsageError>(parsed).Text, c.error) << Describe(c.arguments);
        }
    }
}

TEST(ParseCommandLine, KeepsValuesByteForByteWhateverTheyLookLike) {
    // Starts like an option, yet must be taken as the value of --message and not cancel anything.
    // The two bytes at the end are not valid UTF-8, so decoding and re-encoding on the way would
    // alter them.
    const std::string message = "--cancel \"ó\" \\n\t$HOME 🙂 \xED\xE1";
    // Contains "=" itself. The argument "--sound=" + path must be split at the first "=" and keep
    // the later one in the value.
    const std::string path = "/tmp/Музыка/a b'c/zvon=ek.mp3";
    const auto parsed = ParseCommandLine({"--in", "5m", "--message", message, "--sound=" + path,
                                          "--warning-sound", "", "--warn", "30s"});
    ASSERT_TRUE(std::holds_alternative<CommandLine>(parsed));
    // Names are kept without their dashes, and both ways of passing a value lead to the same kind
    // of entry. An option given with an empty value stays as an entry with an empty string,
    // distinct from an option that was not given.
    const ArmingOptions expected = {{"in", "5m"},
                                    {"message", message},
                                    {"sound", path},
                                    {"warning-sound", ""},
                                    {"warn", "30s"}};
    EXPECT_EQ(std::get<CommandLine>(parsed).Arming, expected);
}

// Options become the text a user would have typed, without judging ranges: "24:00" turns into
// hours "24" and is left for CheckArming to refuse. Expected fields start from a default
// ArmingFields and set just what the options imply, so the comparison also catches fields that
// were filled in without need.
TEST(ArmingFieldsFor, FillsTheEditorAsAUserWould) {
    struct Case {
        ArmingOptions options;
        ArmingFields fields;
    };
    // A delay is spread over hours, minutes and seconds whatever unit it was given in: "90s"
    // becomes "0", "1", "30". Numbers come out without leading zeros, so "1:02:03" gives "1", "2",
    // "3". The date fields stay at their defaults.
    const auto delay = [](std::string h, std::string m, std::string s) {
        ArmingFields f;
        f.ComboBox1 = amAfterDelay;
        f.Edit1 = std::move(h);
        f.Edit2 = std::move(m);
        f.Edit3 = std::move(s);
        return f;
    };
    // Both date notations, 24.12.2027 and 2027-12-24, must end in the same day, month and year
    // fields.
    const auto clock = [](std::string h, std::string m, std::string s, std::string day,
                          std::string month, std::string year) {
        ArmingFields f;
        f.ComboBox1 = amAtTime;
        f.Edit1 = std::move(h);
        f.Edit2 = std::move(m);
        f.Edit3 = std::move(s);
        f.Edit4 = std::move(day);
        f.Edit5 = std::move(month);
        f.Edit6 = std::move(year);
        return f;
    };
    ArmingFields powerOff = delay("0", "45", "0");
    // Any event without a message has to disable the message box as well, as arming takes the text
    // from Edit7 only while it is enabled.
    powerOff.ComboBox2 = aePowerOff;
    powerOff.Edit7Enabled = false;
    // No --event is given for these rows, so ComboBox2 and Edit7Enabled are expected to keep their
    // defaults.
    ArmingFields everything = clock("6", "30", "0", "24", "12", "2027");
    everything.Edit7 = "Vstávej!";
    everything.CheckBox2 = true;
    everything.Edit8 = "10";
    everything.ComboBox3 = luMinutes;
    everything.CheckBox3 = true;
    everything.Edit9 = "/a.mp3";
    everything.CheckBox4 = true;
    everything.Edit10 = "/b.wav";
    // Unlike the delay, a lead keeps its number and unit as given: "1h" is 1 in hours, not 60 in
    // minutes, which arming would refuse.
    ArmingFields hoursLead = delay("2", "0", "0");
    hoursLead.CheckBox2 = true;
    hoursLead.Edit8 = "1";
    hoursLead.ComboBox3 = luHours;
    ArmingFields secondsLead = delay("0", "1", "30");
    secondsLead.CheckBox2 = true;
    secondsLead.Edit8 = "30";
    secondsLead.ComboBox3 = luSeconds;
    // clang-format off
    const Case cases[] = {
        {{{"in", "45m"}, {"event", "poweroff"}}, powerOff},
        {{{"in", "0:45"}}, delay("0", "45", "0")},
        {{{"in", "1:02:03"}}, delay("1", "2", "3")},
        {{{"in", "90s"}, {"warn", "30s"}}, secondsLead},
        {{{"in", "2h"}, {"warn", "1h"}}, hoursLead},
        // Beyond a day: the hours arming refuses.
        {{{"in", "1500m"}}, delay("25", "0", "0")},
        {{{"in", "0m"}}, delay("0", "0", "0")},
        {{{"at", "6:30"}, {"date", "24.12.2027"}, {"message", "Vstávej!"}, {"warn", "10m"},
          {"sound", "/a.mp3"}, {"warning-sound", "/b.wav"}}, everything},
        {{{"at", "06:30:00"}, {"date", "2027-12-24"}, {"message", "Vstávej!"}, {"warn", "10m"},
          {"sound", "/a.mp3"}, {"warning-sound", "/b.wav"}}, everything},
        // Without a date: today while the time is ahead or now, else tomorrow.
        {{{"at", "12:00:00"}}, clock("12", "0", "0", "20", "5", "2027")},
        {{{"at", "23:59:59"}}, clock("23", "59", "59", "20", "5", "2027")},
        {{{"at", "11:59:59"}}, clock("11", "59", "59", "21", "5", "2027")},
        {{{"at", "0:00"}}, clock("0", "0", "0", "21", "5", "2027")},
        // A time arming refuses stays today's, to be refused as typed.
        {{{"at", "24:00"}}, clock("24", "0", "0", "20", "5", "2027")},
        // A date that does not exist is arming's to refuse.
        {{{"at", "7:00"}, {"date", "31.4.2027"}}, clock("7", "0", "0", "31", "4", "2027")},
    };
    // clang-format on
    for (const Case& c : cases) {
        // Noon is passed in as the current moment, so the choice between today and tomorrow does
        // not depend on when the test runs.
        const auto fields = ArmingFieldsFor(c.options, Noon);
        // The first option's value labels a failing row, so every row needs at least one option.
        ASSERT_TRUE(std::holds_alternative<ArmingFields>(fields)) << c.options.front().second;
        const ArmingFields& f = std::get<ArmingFields>(fields);
        const ArmingFields& e = c.fields;
        // Ties the fields by reference to compare them in one go. A field added to ArmingFields
        // has to be listed here too, or a difference in it goes unnoticed.
        const auto all = [](const ArmingFields& x) {
            return std::tie(x.Edit1, x.Edit2, x.Edit3, x.Edit4, x.Edit5, x.Edit6, x.ComboBox1,
                            x.ComboBox2, x.Edit7, x.Edit7Enabled, x.CheckBox2, x.Edit8, x.ComboBox3,
                            x.CheckBox3, x.Edit9, x.CheckBox4, x.Edit10);
        };
        EXPECT_TRUE(all(f) == all(e)) << c.options.front().second;
    }
}

TEST(ArmingFieldsFor, AcrossTheYearsEnd) {
    // At 23:00 the time 7:00 has already passed, so the alarm moves to the next day, and day,
    // month and year all have to roll over together.
    const auto fields = ArmingFieldsFor({{"at", "7:00"}}, FakeClock::At(2027, 12, 31, 23, 0, 0));
    const auto& f = std::get<ArmingFields>(fields);
    // The extra parentheses keep the preprocessor from splitting the braced lists at their commas
    // into further macro arguments.
    EXPECT_EQ((std::vector{f.Edit4, f.Edit5, f.Edit6}),
              (std::vector<std::string>{"1", "1", "2028"}));
}

// The options go through the arming check of "Aktivovat": its refusals and
// nothing else decide.
TEST(ArmingFieldsFor, RefusedAsTheEditorIs) {
    // Stands still for the whole test, so filling the fields and checking them see the same
    // moment.
    FakeClock clock(Noon);
    // Pairs options with the refusal number from CheckArming. At noon, 11:00 with today's date is
    // refused with 5, while 11:00 without a date means tomorrow and arms. An alarm at 12:05 with a
    // 10 minute warning would have warned at 11:55, hence 6; a warning as long as the delay is
    // accepted.
    struct Case {
        ArmingOptions options;
        int refusal; // 0: armed
    };
    // clang-format off
    const Case cases[] = {
        {{{"in", "45m"}, {"event", "poweroff"}}, 0},
        {{{"in", "24:00"}}, 1},
        {{{"in", "1500m"}}, 1},
        {{{"at", "7:00"}, {"date", "31.4.2028"}}, 2},
        {{{"at", "7:00"}, {"date", "29.2.2100"}}, 2},
        {{{"at", "7:00"}, {"date", "1.1.2101"}}, 2},
        {{{"in", "5m"}, {"warn", "60m"}}, 4},
        {{{"in", "5m"}, {"warn", "24h"}}, 4},
        {{{"at", "11:00"}, {"date", "20.5.2027"}}, 5},
        {{{"at", "12:05"}, {"warn", "10m"}}, 6},
        {{{"in", "5m"}, {"warn", "10m"}}, 6},
        {{{"in", "5m"}, {"warn", "5m"}}, 0},
        {{{"at", "11:00"}}, 0}, // tomorrow
    };
    // clang-format on
    for (const Case& c : cases) {
        // Runs both steps in the order they depend on: options to fields first, then the same
        // check the editor goes through. Every row must be well formed, since std::get throws if
        // ArmingFieldsFor reports an error instead.
        const auto result =
            CheckArming(std::get<ArmingFields>(ArmingFieldsFor(c.options, clock.Now())), clock);
        // For an expected refusal, std::get throws if the alarm was armed after all, and gtest
        // reports the exception as a failure of this test.
        if (c.refusal == 0)
            EXPECT_TRUE(std::holds_alternative<ArmedAlarm>(result)) << c.options.front().second;
        else
            EXPECT_EQ(std::get<ArmingRefusal>(result).Number, c.refusal)
                << c.options.front().second;
    }
}

TEST(AlarmStatusText, WordedAsTheAlarmInfoWindow) {
    // A default state has no active alarm, which the first expectation relies on.
    AlarmState state;
    EXPECT_EQ(AlarmStatusText(state, Noon), "Alarm není nastaven.");
    state.AlarmActive = true;
    // Two days and one hour ahead. 1.0 / 24 has no exact double, yet the text must read 1:00:00
    // and not 0:59:59.
    state.AlarmTime = Noon + 2 + 1.0 / 24;
    state.EventKind = aePowerOff;
    EXPECT_EQ(AlarmStatusText(state, Noon), "Za: 2 dny, 1:00:00\nCo: Vypnutí počítače");
}

TEST(HelpText, NamesEveryOption) {
    const std::string help = HelpText();
    // The trailing space makes the match end with the option name: "--warn " is not satisfied by
    // "--warning-sound". The last entry is a complete example that must appear as written.
    for (const char* option : {"--in ", "--at ", "--date ", "--event ", "--message ", "--warn ",
                               "--sound ", "--warning-sound ", "--cancel", "--status", "--login",
                               "--help", "--version", "--in 45m --event poweroff"})
        EXPECT_NE(help.find(option), std::string::npos) << option;
}

} // namespace
} // namespace vecernice
