// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "common/list_table.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vecernice {

// The three fixed lists of the alarm, one table each. A row's
// value is the enum value, the index of the row, the item index of the
// list that shows it and the value that is stored. The main window fills
// its drop-down lists from these tables; every other piece of code that
// needs a caption or a kind's data reads it from here.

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

/// One event kind. What firing does with it is the tick's CarryOutEvent.
struct EventKindRow {
    TAlarmEvent Value;
    std::string_view Caption;     ///< item of ComboBox2; the kind in the alarm-info window
    std::string_view WarningTail; ///< end of the warning dialog's first line
    bool TakesMessage; ///< the message block (Label16, Edit7) is enabled while it is chosen
};

inline constexpr std::array<EventKindRow, 6> EventKindTable = {{
    {aeMessage, "Zpráva", "vyprší čas alarmu", true},
    {aeLogOff, "Odhlášení uživatele", "bude odhlášen aktuální uživatel", false},
    {aeStandby, "Úsporný režim", "bude aktivován úsporný režim", false},
    {aeRestart, "Restart počítače", "bude restartován počítač", false},
    {aePowerOff, "Vypnutí počítače", "bude vypnut počítač", false},
    {aeHibernate, "Hybernace", "bude hybernizován počítač", false},
}};

/// One alarm mode. How arming computes the moment in each mode is arming's.
struct AlarmModeRow {
    TAlarmMode Value;
    std::string_view Caption; ///< item of ComboBox1
    /// The alarm is the date and clock time entered: the date block is
    /// enabled and read, and AtTimeMode becomes true. Otherwise the time
    /// fields are a delay counted from the arming.
    bool AtClockTime;
};

inline constexpr std::array<AlarmModeRow, 2> AlarmModeTable = {{
    {amAtTime, "V určitou dobu (budík)", true},
    {amAfterDelay, "Za určitou dobu (minutka)", false},
}};

/// One unit of the warning lead (Edit8, its spinner UpDown7, ComboBox3).
struct LeadUnitRow {
    TLeadUnit Value;
    std::string_view Caption;  ///< item of ComboBox3
    int SecondsPerUnit;        ///< LeadTime for the number N is N of these
    int LargestCount;          ///< the largest N arming accepts (the smallest is 0)
    int SpinnerMax;            ///< UpDown7's Max while the unit is chosen: the wrap sentinel
    bool LowersLeadWhenChosen; ///< choosing it turns a lead above SpinnerMax into LargestCount
};

inline constexpr std::array<LeadUnitRow, 3> LeadUnitTable = {{
    {luSeconds, "sekund", 1, 59, 60, false},
    {luMinutes, "minut", 60, 59, 60, false},
    {luHours, "hodin", 3600, 23, 24, true},
}};

/// The designed item of each list; the colour list's is DesignScheme.
inline constexpr TAlarmMode DesignMode = amAtTime;
inline constexpr TAlarmEvent DesignEvent = aeMessage;
inline constexpr TLeadUnit DesignLeadUnit = luSeconds;

static_assert(ValuesAreIndices(EventKindTable));
static_assert(ValuesAreIndices(AlarmModeTable));
static_assert(ValuesAreIndices(LeadUnitTable));

/// The first line of the warning dialog: "Upozornění: za", 19 blanks, the tail.
inline constexpr std::string_view WarningLinePrefix = "Upozornění: za                   ";

/// The program's name and version: the window caption and the idle tray hint.
inline constexpr std::string_view IdleHint = "Vecernice 1.1 CZ";

/// What the alarm-info fields read while no alarm is armed.
inline constexpr std::string_view AlarmNotSetText = "Alarm není nastaven.";

/// True for the kinds of the event table; a restored kind may be anything.
[[nodiscard]] constexpr bool IsKnownEvent(std::int32_t kind) {
    return RowOf(EventKindTable, kind) != nullptr;
}

/// The list text of an event kind; empty for a kind outside the table.
[[nodiscard]] constexpr std::string_view EventListText(std::int32_t kind) {
    const EventKindRow* row = RowOf(EventKindTable, kind);
    return row ? row->Caption : std::string_view{};
}

/// The warning line of an event kind; nothing for a kind outside the table.
[[nodiscard]] inline std::optional<std::string> WarningLine(std::int32_t kind) {
    const EventKindRow* row = RowOf(EventKindTable, kind);
    if (!row)
        return std::nullopt;
    return std::string(WarningLinePrefix) + std::string(row->WarningTail);
}

/// True for a ComboBox1 index whose mode sets the alarm at a date and clock
/// time; false for the kitchen timer and for an index outside the list.
[[nodiscard]] constexpr bool IsAtClockTime(int modeIndex) {
    const AlarmModeRow* row = RowOf(AlarmModeTable, modeIndex);
    return row && row->AtClockTime;
}

/// True for a ComboBox2 index whose kind takes the message text; false for
/// an index outside the list.
[[nodiscard]] constexpr bool TakesMessageText(int eventIndex) {
    const EventKindRow* row = RowOf(EventKindTable, eventIndex);
    return row && row->TakesMessage;
}

/// The unit row that a ComboBox3 index stands for. An index outside the list
/// (no item chosen) counts as the designed item, "sekund".
[[nodiscard]] constexpr const LeadUnitRow& LeadUnitOf(int unitIndex) {
    const LeadUnitRow* row = RowOf(LeadUnitTable, unitIndex);
    return row ? *row : LeadUnitTable[DesignLeadUnit];
}

// The power actions in sentences: the missed action's box, the reason the
// computer is kept awake, and the box that tells a refused request.

/// One event kind as the subject of a sentence: a neuter verbal noun in
/// lower case, so that one sentence fits every kind. Empty for the message.
struct PowerActionRow {
    TAlarmEvent Value;
    std::string_view Noun;
};

inline constexpr std::array<PowerActionRow, 6> PowerActionTable = {{
    {aeMessage, ""},
    {aeLogOff, "odhlášení uživatele"},
    {aeStandby, "přepnutí do úsporného režimu"},
    {aeRestart, "restartování počítače"},
    {aePowerOff, "vypnutí počítače"},
    {aeHibernate, "přepnutí do hybernace"},
}};
static_assert(ValuesAreIndices(PowerActionTable));

/// The missed action's box: the noun, then "naplánované na", the date and
/// time, then the tail that says why.
inline constexpr std::string_view MissedActionPlanned = " naplánované na ";
inline constexpr std::string_view MissedActionTail =
    " se neprovedlo, protože počítač v tu dobu spal nebo program neběžel.";
/// The tail when a box of the program held the action up past its minute.
inline constexpr std::string_view MissedActionAnsweredLateTail =
    " se neprovedlo, protože hlášení programu bylo potvrzeno příliš pozdě.";
inline constexpr std::string_view MissedActionCaption = "Zmeškaný alarm";

/// The reason given with the sleep inhibitor: this, the noun, " na " and the moment.
inline constexpr std::string_view KeepAwakePrefix = "Naplánováno ";

/// The refused request's box: the capitalised noun, this, then the reason.
inline constexpr std::string_view RequestFailedTail = " se nezdařilo.";
/// The reasons, by what the power service answered.
inline constexpr std::string_view RefusedNotPermitted =
    "Systém akci nepovolil: chybí oprávnění, je přihlášen jiný uživatel nebo akci "
    "blokuje jiný program.";
inline constexpr std::string_view RefusedNoPassword =
    "Systém vyžaduje ověření heslem, které nebylo zadáno.";
inline constexpr std::string_view RefusedBlocked = "Akci blokuje jiný program.";
inline constexpr std::string_view RefusedBusy = "Systém právě provádí jinou akci napájení.";
inline constexpr std::string_view RefusedUnsupported = "Tento počítač tuto akci nepodporuje.";
inline constexpr std::string_view RefusedNoSession = "Systém nenašel přihlášení tohoto uživatele.";
inline constexpr std::string_view RefusedNoAnswer = "Systém na žádost neodpověděl včas.";
inline constexpr std::string_view RefusedNoService =
    "Systémová služba pro správu napájení není dostupná.";
/// Any other answer: this, then the service's own message.
inline constexpr std::string_view RefusedOther = "Systém žádost odmítl: ";

} // namespace vecernice
