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

/// What the system is asked for when a kind's action is carried out.
enum class PowerRequest {
    None,      ///< no request: the message window
    LogOff,    ///< end the user's login session
    Suspend,   ///< suspend to memory
    Reboot,    ///< restart the computer
    PowerOff,  ///< switch the computer off
    Hibernate, ///< suspend to disk
};

/// A power action's item in the tray menu, which acts at once.
struct TrayPowerItem {
    std::string_view Name;    ///< the item's name; empty: the kind has no item
    std::string_view Caption; ///< the item's text
    int Place = -1;           ///< its place among the power items, from the top
};

/// One event kind, and everything that differs between the kinds: the list
/// item, the sentences, the command line's name, the request and its steps,
/// and the tray menu's item.
struct EventKindRow {
    TAlarmEvent Value;
    std::string_view Caption;     ///< item of ComboBox2; the kind in the alarm-info window
    std::string_view WarningTail; ///< end of the warning dialog's first line
    /// The kind as the subject of a sentence: a neuter verbal noun in lower
    /// case, so that one sentence fits every power action. Empty for the message.
    std::string_view Noun;
    std::string_view CommandLineName; ///< the value of --event
    PowerRequest Request;
    TrayPowerItem TrayItem;
    bool TakesMessage; ///< the message block (Label16, Edit7) is enabled while it is chosen
    /// Closes the main window and saves before the request, which ends the
    /// program once accepted.
    bool SavesFirst;
    bool EndsProgram; ///< accepted, the request ends the program
    /// The computer sleeps: the program's own locks go before the request.
    bool Sleeps;
    /// Made only where the power service is found; without it, told as not there.
    bool NeedsService;
    /// Refused or unanswered, the computer is switched off instead.
    bool FallsBackToPowerOff;
};

inline constexpr std::array<EventKindRow, 6> EventKindTable = {{
    {aeMessage,
     "Zpráva",
     "vyprší čas alarmu",
     "",
     "message",
     PowerRequest::None,
     {},
     true,
     false,
     false,
     false,
     false,
     false},
    {aeLogOff,
     "Odhlášení uživatele",
     "bude odhlášen aktuální uživatel",
     "odhlášení uživatele",
     "logoff",
     PowerRequest::LogOff,
     {"Odhlsituivatele1", "Odhlásit uživatele", 2},
     false,
     true,
     true,
     false,
     false,
     false},
    {aeStandby,
     "Úsporný režim",
     "bude aktivován úsporný režim",
     "přepnutí do úsporného režimu",
     "standby",
     PowerRequest::Suspend,
     {"Aktivovatspornreim1", "Aktivovat úsporný režim", 3},
     false,
     false,
     false,
     true,
     false,
     false},
    {aeRestart,
     "Restart počítače",
     "bude restartován počítač",
     "restartování počítače",
     "restart",
     PowerRequest::Reboot,
     {"Restartovatpota1", "Restartovat počítač", 1},
     false,
     true,
     true,
     false,
     false,
     false},
    {aePowerOff,
     "Vypnutí počítače",
     "bude vypnut počítač",
     "vypnutí počítače",
     "poweroff",
     PowerRequest::PowerOff,
     {"Vypnoutpota1", "Vypnout počítač", 0},
     false,
     true,
     true,
     false,
     false,
     false},
    {aeHibernate,
     "Hybernace",
     "bude hybernizován počítač",
     "přepnutí do hybernace",
     "hibernate",
     PowerRequest::Hibernate,
     {"Hybernace1", "Hybernace", 4},
     false,
     true,
     true,
     true,
     true,
     true},
}};

/// The number of the tray menu's power items.
inline constexpr int TrayPowerItemCount = 5;

namespace detail {

// Every kind with a request has a tray item and a noun, each place once;
// the message has none of them.
constexpr bool EventKindsAreWhole() {
    bool placed[TrayPowerItemCount] = {};
    for (const EventKindRow& row : EventKindTable) {
        const bool power = row.Request != PowerRequest::None;
        if (power != !row.TrayItem.Name.empty() || power != !row.Noun.empty() ||
            power == row.TakesMessage || row.CommandLineName.empty())
            return false;
        if (!power)
            continue;
        if (row.TrayItem.Place < 0 || row.TrayItem.Place >= TrayPowerItemCount ||
            placed[row.TrayItem.Place])
            return false;
        placed[row.TrayItem.Place] = true;
        // What ends the program saves first.
        if (row.SavesFirst != row.EndsProgram)
            return false;
    }
    for (const bool place : placed)
        if (!place)
            return false;
    return true;
}

} // namespace detail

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
static_assert(detail::EventKindsAreWhole());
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

/// The row of an event kind; nothing for a kind outside the table (a
/// restored value may be anything).
[[nodiscard]] constexpr const EventKindRow* EventKindOf(std::int32_t kind) {
    return RowOf(EventKindTable, kind);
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

/// Why the power service did not carry a request out, as the user is told.
enum class PowerRefusal {
    None,         ///< it did
    NotPermitted, ///< no right to it, another user is logged in, or a program blocks it
    NoPassword,   ///< the password the system asked for was not given
    Blocked,      ///< another program holds a lock against it
    Busy,         ///< another power action is under way
    Unsupported,  ///< the computer cannot do it
    NoSession,    ///< the user's login was not found
    NoAnswer,     ///< no answer within the time limit
    NoService,    ///< the power service is not there
    Other,        ///< anything else: the service's own message says what
};

/// One refusal: the sentence that tells it.
struct PowerRefusalRow {
    PowerRefusal Value;
    std::string_view Sentence;
};

inline constexpr std::array<PowerRefusalRow, 10> PowerRefusalTable = {{
    {PowerRefusal::None, ""},
    {PowerRefusal::NotPermitted, "Systém akci nepovolil: chybí oprávnění, je přihlášen jiný "
                                 "uživatel nebo akci blokuje jiný program."},
    {PowerRefusal::NoPassword, "Systém vyžaduje ověření heslem, které nebylo zadáno."},
    {PowerRefusal::Blocked, "Akci blokuje jiný program."},
    {PowerRefusal::Busy, "Systém právě provádí jinou akci napájení."},
    {PowerRefusal::Unsupported, "Tento počítač tuto akci nepodporuje."},
    {PowerRefusal::NoSession, "Systém nenašel přihlášení tohoto uživatele."},
    {PowerRefusal::NoAnswer, "Systém na žádost neodpověděl včas."},
    {PowerRefusal::NoService, "Systémová služba pro správu napájení není dostupná."},
    // Followed by the service's own message.
    {PowerRefusal::Other, "Systém žádost odmítl: "},
}};
static_assert(ValuesAreIndices(PowerRefusalTable));

} // namespace vecernice
