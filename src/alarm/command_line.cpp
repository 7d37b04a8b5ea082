// SPDX-License-Identifier: GPL-3.0-or-later
#include "alarm/command_line.h"

#include "alarm/countdown.h"
#include "alarm/vocabulary.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>
#include <string_view>

namespace vecernice {

namespace {

enum class Takes { Nothing, Value };

struct OptionRow {
    std::string_view Name;
    Takes Value;
    CommandAction Action; ///< what the option asks for; Arm for the arming options
};

constexpr std::array<OptionRow, 13> Options = {{
    {"help", Takes::Nothing, CommandAction::Help},
    {"version", Takes::Nothing, CommandAction::Version},
    {"login", Takes::Nothing, CommandAction::Login},
    {"cancel", Takes::Nothing, CommandAction::Cancel},
    {"status", Takes::Nothing, CommandAction::Status},
    {"in", Takes::Value, CommandAction::Arm},
    {"at", Takes::Value, CommandAction::Arm},
    {"date", Takes::Value, CommandAction::Arm},
    {"event", Takes::Value, CommandAction::Arm},
    {"message", Takes::Value, CommandAction::Arm},
    {"warn", Takes::Value, CommandAction::Arm},
    {"sound", Takes::Value, CommandAction::Arm},
    {"warning-sound", Takes::Value, CommandAction::Arm},
}};

const OptionRow* FindOption(std::string_view name) {
    const auto* row = std::find_if(Options.begin(), Options.end(),
                                   [name](const OptionRow& o) { return o.Name == name; });
    return row == Options.end() ? nullptr : row;
}

std::string Quoted(std::string_view text) {
    return "„" + std::string(text) + "“";
}

/// Digits only, at most `most` of them: the number, else nothing.
std::optional<long long> Digits(std::string_view text, std::size_t most) {
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    if (text.empty() || text.size() > most || !std::all_of(text.begin(), text.end(), isDigit))
        return std::nullopt;
    long long value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

struct Hms {
    long long hours = 0;
    long long minutes = 0;
    long long seconds = 0;
};

/// "H:MM" or "H:MM:SS", one or two digits each; the ranges are arming's.
std::optional<Hms> ClockTime(std::string_view text) {
    std::array<long long, 3> parts{};
    std::size_t count = 0;
    while (count < parts.size()) {
        const std::size_t colon = text.find(':');
        const auto part = Digits(text.substr(0, colon), 2);
        if (!part)
            return std::nullopt;
        parts[count++] = *part;
        if (colon == std::string_view::npos)
            break;
        text.remove_prefix(colon + 1);
        if (count == parts.size())
            return std::nullopt;
    }
    if (count < 2)
        return std::nullopt;
    return Hms{parts[0], parts[1], parts[2]};
}

/// A number with its unit: "30s", "45m", "2h"; the unit's seconds and the number.
std::optional<std::pair<long long, char>> Amount(std::string_view text) {
    if (text.size() < 2)
        return std::nullopt;
    const char unit = text.back();
    if (unit != 's' && unit != 'm' && unit != 'h')
        return std::nullopt;
    const auto number = Digits(text.substr(0, text.size() - 1), 6);
    if (!number)
        return std::nullopt;
    return std::pair{*number, unit};
}

/// The delay of --in: a clock-like span or an amount of one unit.
std::optional<Hms> Delay(std::string_view text) {
    if (const auto span = ClockTime(text))
        return span;
    const auto amount = Amount(text);
    if (!amount)
        return std::nullopt;
    const long long perUnit = amount->second == 'h' ? 3600 : amount->second == 'm' ? 60 : 1;
    const long long total = amount->first * perUnit;
    return Hms{total / 3600, total / 60 % 60, total % 60};
}

struct Date {
    long long day = 0;
    long long month = 0;
    long long year = 0;
};

/// "D.M.YYYY" as Czech dates are written, or "YYYY-MM-DD".
std::optional<Date> DateOf(std::string_view text) {
    const char separator = text.find('-') != std::string_view::npos ? '-' : '.';
    std::array<std::string_view, 3> parts;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const std::size_t end = text.find(separator);
        if ((end == std::string_view::npos) != (i == parts.size() - 1))
            return std::nullopt;
        parts[i] = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
    if (separator == '-')
        std::swap(parts[0], parts[2]);
    const auto day = Digits(parts[0], 2);
    const auto month = Digits(parts[1], 2);
    const auto year = parts[2].size() == 4 ? Digits(parts[2], 4) : std::nullopt;
    if (!day || !month || !year)
        return std::nullopt;
    return Date{*day, *month, *year};
}

std::string Text(long long number) {
    return std::to_string(number);
}

const std::string* Find(const ArmingOptions& options, std::string_view name) {
    for (const auto& [key, value] : options)
        if (key == name)
            return &value;
    return nullptr;
}

UsageError Malformed(std::string_view option, std::string_view value) {
    return {"vecernice: chybná hodnota volby --" + std::string(option) + ": " + Quoted(value)};
}

} // namespace

std::variant<ArmingFields, UsageError> ArmingFieldsFor(const ArmingOptions& options,
                                                       TDateTime now) {
    for (std::size_t i = 0; i < options.size(); ++i) {
        const OptionRow* row = FindOption(options[i].first);
        if (!row || row->Action != CommandAction::Arm)
            return UsageError{"vecernice: neznámá volba --" + options[i].first};
        for (std::size_t j = 0; j < i; ++j)
            if (options[j].first == options[i].first)
                return UsageError{"vecernice: volba --" + options[i].first + " je zadána dvakrát"};
    }
    const std::string* in = Find(options, "in");
    const std::string* at = Find(options, "at");
    const std::string* date = Find(options, "date");
    if (in && at)
        return UsageError{"vecernice: volby --in a --at nelze použít spolu"};
    if (!in && !at)
        return UsageError{"vecernice: chybí čas alarmu (--in nebo --at)"};
    if (in && date)
        return UsageError{"vecernice: volba --date patří jen k --at"};

    ArmingFields fields;
    const auto time = in ? Delay(*in) : ClockTime(*at);
    if (!time)
        return Malformed(in ? "in" : "at", in ? *in : *at);
    fields.ComboBox1 = in ? amAfterDelay : amAtTime;
    fields.Edit1 = Text(time->hours);
    fields.Edit2 = Text(time->minutes);
    fields.Edit3 = Text(time->seconds);
    if (at) {
        Date day;
        if (date) {
            const auto given = DateOf(*date);
            if (!given)
                return Malformed("date", *date);
            day = *given;
        } else {
            // The next time the clock shows that time: today, or tomorrow once
            // it has passed. A time arming refuses stays today's.
            TDateTime when = now;
            const auto timeOfDay =
                EncodeTime(static_cast<int>(time->hours), static_cast<int>(time->minutes),
                           static_cast<int>(time->seconds));
            const auto today = DecodeDate(now);
            const auto midnight = EncodeDate(today.year, today.month, today.day);
            if (timeOfDay && midnight && *midnight + *timeOfDay < now)
                when = now + 1;
            const auto civil = DecodeDate(when);
            day = {civil.day, civil.month, civil.year};
        }
        fields.Edit4 = Text(day.day);
        fields.Edit5 = Text(day.month);
        fields.Edit6 = Text(day.year);
    }

    fields.ComboBox2 = aeMessage;
    if (const std::string* event = Find(options, "event")) {
        const auto* row =
            std::find_if(EventKindTable.begin(), EventKindTable.end(),
                         [&](const EventKindRow& kind) { return kind.CommandLineName == *event; });
        if (row == EventKindTable.end())
            return Malformed("event", *event);
        fields.ComboBox2 = row->Value;
    }
    fields.Edit7Enabled = TakesMessageText(fields.ComboBox2);
    if (const std::string* message = Find(options, "message")) {
        if (!fields.Edit7Enabled)
            return UsageError{"vecernice: zprávu (--message) má jen událost message"};
        fields.Edit7 = *message;
    }

    if (const std::string* warn = Find(options, "warn")) {
        const auto amount = Amount(*warn);
        if (!amount)
            return Malformed("warn", *warn);
        fields.CheckBox2 = true;
        fields.Edit8 = Text(amount->first);
        fields.ComboBox3 = amount->second == 'h'   ? luHours
                           : amount->second == 'm' ? luMinutes
                                                   : luSeconds;
    }
    if (const std::string* sound = Find(options, "sound")) {
        fields.CheckBox3 = true;
        fields.Edit9 = *sound;
    }
    if (const std::string* sound = Find(options, "warning-sound")) {
        fields.CheckBox4 = true;
        fields.Edit10 = *sound;
    }
    return fields;
}

std::variant<CommandLine, UsageError> ParseCommandLine(const std::vector<std::string>& arguments) {
    CommandLine line;
    std::string actionOption;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // No short options, and no "--": nothing may follow it.
        if (!argument.starts_with("--") || argument == "--") {
            if (argument.starts_with('-') && argument != "-")
                return UsageError{"vecernice: neznámá volba " + argument};
            return UsageError{"vecernice: nečekaný argument " + Quoted(argument)};
        }
        const std::size_t equals = argument.find('=');
        const std::string name =
            argument.substr(2, equals == std::string::npos ? std::string::npos : equals - 2);
        const OptionRow* row = FindOption(name);
        if (!row)
            return UsageError{"vecernice: neznámá volba --" + name};
        if (row->Action == CommandAction::Help || row->Action == CommandAction::Version)
            return CommandLine{row->Action, {}};
        if (row->Value == Takes::Nothing && equals != std::string::npos)
            return UsageError{"vecernice: volba --" + name + " nebere hodnotu"};
        std::string value;
        if (row->Value == Takes::Value) {
            if (equals != std::string::npos)
                value = argument.substr(equals + 1);
            else if (i + 1 < arguments.size())
                value = arguments[++i];
            else
                return UsageError{"vecernice: volba --" + name + " potřebuje hodnotu"};
        }
        if (row->Action == CommandAction::Arm) {
            line.Arming.emplace_back(name, std::move(value));
            continue;
        }
        if (line.Action != CommandAction::Start)
            return UsageError{"vecernice: volby --" + actionOption + " a --" + name +
                              " nelze použít spolu"};
        line.Action = row->Action;
        actionOption = name;
    }
    if (!line.Arming.empty()) {
        if (line.Action != CommandAction::Start)
            return UsageError{"vecernice: volby --" + actionOption + " a --" +
                              line.Arming.front().first + " nelze použít spolu"};
        // The form of the values is checked here; what they mean, when arming.
        const auto fields = ArmingFieldsFor(line.Arming, 0);
        if (const auto* error = std::get_if<UsageError>(&fields))
            return *error;
        line.Action = CommandAction::Arm;
    }
    return line;
}

std::string AlarmStatusText(const AlarmState& state, TDateTime now) {
    if (!state.AlarmActive)
        return std::string(AlarmNotSetText);
    return "Za: " + CountdownText(state, now) +
           "\nCo: " + std::string(EventListText(state.EventKind));
}

std::string HelpText() {
    return R"(Použití: vecernice [VOLBA...]

Vecernice nastaví jeden alarm: zprávu, odhlášení, úsporný režim, restart,
vypnutí počítače nebo hybernaci. Bez voleb otevře hlavní okno; běží-li už,
přenese ho do popředí.

Alarm:
  --in DOBA              minutka: alarm za DOBU, nejvýš 23:59:59 (H:MM,
                         H:MM:SS nebo číslo s jednotkou s, m, h: 90s, 45m, 2h)
  --at ČAS               budík: alarm v ČAS (H:MM nebo H:MM:SS); bez --date
                         dnes, nebo zítra, když ten čas dnes už minul
  --date DATUM           den budíku (D.M.RRRR nebo RRRR-MM-DD)
  --event UDÁLOST        co alarm udělá: message (zpráva, výchozí), logoff,
                         standby, restart, poweroff, hibernate
  --message TEXT         text zprávy (jen s událostí message)
  --warn PŘEDSTIH        upozornit před alarmem (30s, 10m, 1h)
  --sound SOUBOR         zvuk alarmu (MP3, WAV, MID)
  --warning-sound SOUBOR zvuk upozornění
  --cancel               zruší alarm bez ptaní
  --status               vypíše, za jak dlouho a co alarm provede

Ostatní:
  --login                start po přihlášení: obnoví uložený alarm a zůstane
                         v oznamovací oblasti (používá ho položka autostartu)
  --help                 vypíše tuto nápovědu
  --version              vypíše verzi

Alarm se nastaví podle stejných pravidel jako tlačítkem „Aktivovat“ a program
odejde do oznamovací oblasti. Běží-li už, předá mu příkaz a skončí.

Příklady:
  vecernice --in 45m --event poweroff       vypne počítač za 45 minut
  vecernice --in 0:20 --message "Čaj!"      zpráva za 20 minut
  vecernice --at 6:30 --date 24.12.2026 --warn 10m --sound ~/budik.mp3
  vecernice --status
  vecernice --cancel

Návratový kód: 0 hotovo, 1 alarm odmítnut nebo příkaz selhal, 2 chybná volba.
)";
}

} // namespace vecernice
