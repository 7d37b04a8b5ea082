// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "common/list_table.h"
#include "storage/atomic_file.h"
#include "storage/colour.h"
#include "storage/file_ops.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace vecernice {

/// The background colour schemes; the values are the items of ComboBox4.
enum TColourScheme : int {
    csClassic = 0,
    csBlue = 1,
    csGray = 2,
    csGreen = 3,
    csYellow = 4,
};

/// One colour scheme. The value is the row's index and the item of
/// ComboBox4 that shows it.
///
/// The three ranks place the scheme in the order in which each routine
/// compares: LoadColourScheme compares the file's first line with the words,
/// SelectSchemeEntry and SaveColourScheme compare the main window's colour
/// with the colours. Each routine keeps its own order of old: the first
/// scheme in it wins, which decides the result if two schemes ever share a
/// file word or a colour (today all five differ).
struct ColourSchemeRow {
    TColourScheme Value;
    std::string_view Caption;  ///< item of ComboBox4
    std::string_view FileWord; ///< the line of Color.dat
    Colour WindowColour;       ///< the background colour of the five windows
    int LoadRank;              ///< place in the order of LoadColourScheme (0 first)
    int SelectRank;            ///< place in the order of SelectSchemeEntry
    int SaveRank;              ///< place in the order of SaveColourScheme
};

// clang-format off
inline constexpr std::array<ColourSchemeRow, 5> ColourSchemeTable = {{
    //                          file word  colour                load select save
    {csClassic, "Klasická", "classic", ButtonFaceColour,     4,   1,     3},
    {csBlue,    "Modrá",    "blue",    SkyBlue,              3,   0,     2},
    {csGray,    "Šedá",     "gray",    ScrollBarColour,      1,   2,     4},
    {csGreen,   "Zelená",   "green",   MoneyGreen,           2,   3,     1},
    {csYellow,  "Žlutá",    "yellow",  InfoBackgroundColour, 0,   4,     0},
}};
// clang-format on

/// One of the three orders: a rank column of the table.
using SchemeRank = int ColourSchemeRow::*;

/// The schemes in the order of a rank column.
[[nodiscard]] constexpr std::array<TColourScheme, ColourSchemeTable.size()>
SchemeOrder(SchemeRank rank) {
    std::array<TColourScheme, ColourSchemeTable.size()> order{};
    for (const ColourSchemeRow& row : ColourSchemeTable)
        order.at(static_cast<std::size_t>(row.*rank)) = row.Value;
    return order;
}

/// True when the column gives every scheme its own place, so that each order
/// holds every scheme once.
[[nodiscard]] constexpr bool RanksArePlaces(SchemeRank rank) {
    std::array<bool, ColourSchemeTable.size()> taken{};
    for (const ColourSchemeRow& row : ColourSchemeTable) {
        const int place = row.*rank;
        if (place < 0 || place >= static_cast<int>(taken.size()) ||
            taken[static_cast<std::size_t>(place)])
            return false;
        taken[static_cast<std::size_t>(place)] = true;
    }
    return true;
}

static_assert(ValuesAreIndices(ColourSchemeTable));
static_assert(RanksArePlaces(&ColourSchemeRow::LoadRank));
static_assert(RanksArePlaces(&ColourSchemeRow::SelectRank));
static_assert(RanksArePlaces(&ColourSchemeRow::SaveRank));

/// The designed scheme of the main window.
inline constexpr TColourScheme DesignScheme = csBlue;

/// The scheme file's name inside the per-user folder.
inline constexpr const char* ColourFileName = "Color.dat";

/// The colour ComboBox4Click sets for a picked item; nothing outside 0..4.
[[nodiscard]] std::optional<Colour> ComboBox4ClickColour(int item);

/// The colour named by the first line of a scheme file's bytes, compared
/// exactly (a leading UTF-8 BOM aside); the current colour when it names none,
/// sky blue when the file holds no line at all.
[[nodiscard]] Colour ColourOfSchemeFile(std::string_view bytes, Colour current);

/// The main window's colour after reading folder/Color.dat. A missing file is
/// created empty (mode 0600, folder 0700) and gives sky blue; a file that
/// cannot be read keeps the current colour.
[[nodiscard]] Colour LoadColourScheme(const std::string& folder, Colour current,
                                      FileOps& ops = DefaultFileOps());

/// The ComboBox4 item that shows the colour; nothing leaves the selection as it is.
[[nodiscard]] std::optional<int> SelectSchemeEntry(Colour colour);

/// The scheme file's bytes for the colour: its word and CR LF, or nothing.
[[nodiscard]] std::string SchemeFileText(Colour colour);

/// Replaces folder/Color.dat with SchemeFileText(colour), atomically.
[[nodiscard]] WriteOutcome WriteColourScheme(Colour colour, const std::string& folder,
                                             FileOps& ops = DefaultFileOps());

/// WriteColourScheme as the close handling reports it, in the same way as
/// SaveAlarm: nothing when it was written or when the folder or file could not
/// be opened (silently); otherwise the message to show ("Cannot create file
/// "<folder>/Color.dat".").
[[nodiscard]] std::optional<std::string> SaveColourScheme(Colour colour, const std::string& folder,
                                                          FileOps& ops = DefaultFileOps());

} // namespace vecernice
