#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vecernice {

/// What the alarm does when it fires; the values are the items of the event list.
enum TAlarmEvent : std::int32_t {
    aeMessage = 0,
    aeLogOff = 1,
    aeStandby = 2,
    aeRestart = 3,
    aePowerOff = 4,
    aeHibernate = 5,
};

/// The items of the mode list.
enum TAlarmMode : int {
    amAtTime = 0,
    amAfterDelay = 1,
};

/// The items of the lead unit list.
enum TLeadUnit : int {
    luSeconds = 0,
    luMinutes = 1,
    luHours = 2,
};

inline constexpr std::array<std::string_view, 6> EventListTexts = {
    "Zpráva",           "Odhlášení uživatele", "Úsporný režim",
    "Restart počítače", "Vypnutí počítače",    "Hybernace",
};

inline constexpr std::array<std::string_view, 6> WarningLineTails = {
    "vyprší čas alarmu",
    "bude odhlášen aktuální uživatel",
    "bude aktivován úsporný režim",
    "bude restartován počítač",
    "bude vypnut počítač",
    "bude hybernizován počítač",
};

inline constexpr std::array<std::string_view, 2> ModeListTexts = {
    "V určitou dobu (budík)",
    "Za určitou dobu (minutka)",
};

inline constexpr std::array<std::string_view, 3> LeadUnitListTexts = {"sekund", "minut", "hodin"};

/// The first line of the warning dialog: "Upozornění: za", 19 blanks, the tail.
inline constexpr std::string_view WarningLinePrefix = "Upozornění: za                   ";

/// The program's name and version: the window caption and the idle tray hint.
inline constexpr std::string_view IdleHint = "Vecernice 1.1 CZ";

/// What the alarm-info fields read while no alarm is armed.
inline constexpr std::string_view AlarmNotSetText = "Alarm není nastaven.";

/// True for the six event kinds; a restored kind may be anything.
[[nodiscard]] constexpr bool IsKnownEvent(std::int32_t kind) {
    return kind >= aeMessage && kind <= aeHibernate;
}

/// The list text of an event kind; empty for a kind outside 0..5.
[[nodiscard]] constexpr std::string_view EventListText(std::int32_t kind) {
    return IsKnownEvent(kind) ? EventListTexts[static_cast<std::size_t>(kind)] : std::string_view{};
}

/// The warning line of an event kind; nothing for a kind outside 0..5.
[[nodiscard]] inline std::optional<std::string> WarningLine(std::int32_t kind) {
    if (!IsKnownEvent(kind))
        return std::nullopt;
    return std::string(WarningLinePrefix) +
           std::string(WarningLineTails[static_cast<std::size_t>(kind)]);
}

} // namespace vecernice
