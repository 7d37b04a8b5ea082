#pragma once

#include "storage/atomic_file.h"
#include "storage/colour.h"
#include "storage/file_ops.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace vecernice {

/// The background colour schemes, in the order of the items of ComboBox4.
enum TColourScheme : int {
    csClassic = 0,
    csBlue = 1,
    csGray = 2,
    csGreen = 3,
    csYellow = 4,
};

inline constexpr std::array<std::string_view, 5> SchemeCaptions = {
    "Klasická", "Modrá", "Šedá", "Zelená", "Žlutá",
};

inline constexpr std::array<std::string_view, 5> SchemeWords = {
    "classic", "blue", "gray", "green", "yellow",
};

inline constexpr std::array<Colour, 5> SchemeColours = {
    ButtonFaceColour, SkyBlue, ScrollBarColour, MoneyGreen, InfoBackgroundColour,
};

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
[[nodiscard]] Colour LoadColourScheme(const std::string& folder, Colour current);

/// The ComboBox4 item that shows the colour; nothing leaves the selection as it is.
[[nodiscard]] std::optional<int> SelectSchemeEntry(Colour colour);

/// The scheme file's bytes for the colour: its word and CR LF, or nothing.
[[nodiscard]] std::string SchemeFileText(Colour colour);

/// Replaces folder/Color.dat with SchemeFileText(colour), atomically.
[[nodiscard]] WriteOutcome SaveColourScheme(Colour colour, const std::string& folder,
                                            FileOps& ops = DefaultFileOps());

} // namespace vecernice
