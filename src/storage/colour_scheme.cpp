// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/colour_scheme.h"

#include "common/small_file.h"

namespace vecernice {

namespace {

/// Only the first line matters, and no word is longer than this.
constexpr std::size_t SchemeFileReadLimit = 4096;

std::string SchemePath(const std::string& folder) {
    return folder + "/" + ColourFileName;
}

const ColourSchemeRow& RowOfScheme(TColourScheme scheme) {
    return ColourSchemeTable[static_cast<std::size_t>(scheme)];
}

// The orders of comparison of the three routines (see ColourSchemeRow).
constexpr auto LoadOrder = SchemeOrder(&ColourSchemeRow::LoadRank);
constexpr auto SelectOrder = SchemeOrder(&ColourSchemeRow::SelectRank);
constexpr auto SaveOrder = SchemeOrder(&ColourSchemeRow::SaveRank);

} // namespace

std::optional<Colour> ComboBox4ClickColour(int item) {
    const ColourSchemeRow* row = RowOf(ColourSchemeTable, item);
    if (!row)
        return std::nullopt;
    return row->WindowColour;
}

Colour ColourOfSchemeFile(std::string_view bytes, Colour current) {
    constexpr std::string_view Utf8Bom = "\xEF\xBB\xBF";
    if (bytes.starts_with(Utf8Bom))
        bytes.remove_prefix(Utf8Bom.size());
    if (bytes.empty())
        return SkyBlue; // a file with no line at all: the designed colour
    const std::string_view line = bytes.substr(0, bytes.find_first_of("\r\n"));
    for (const auto scheme : LoadOrder) {
        const ColourSchemeRow& row = RowOfScheme(scheme);
        if (line == row.FileWord)
            return row.WindowColour;
    }
    return current;
}

Colour LoadColourScheme(const std::string& folder, Colour current, FileOps& ops) {
    const std::string path = SchemePath(folder);
    const FileRead file = ReadSmallFile(path, SchemeFileReadLimit);
    switch (file.status) {
    case FileRead::Read:
    case FileRead::TooLarge:
        return ColourOfSchemeFile(file.bytes, current);
    case FileRead::Missing:
        (void)CreateEmptyFile(path, ops); // a folder that cannot be made only loses the marker file
        return SkyBlue;
    case FileRead::Unreadable:
        break;
    }
    return current;
}

std::optional<int> SelectSchemeEntry(Colour colour) {
    for (const auto scheme : SelectOrder) {
        if (colour == RowOfScheme(scheme).WindowColour)
            return static_cast<int>(scheme);
    }
    return std::nullopt;
}

std::string SchemeFileText(Colour colour) {
    for (const auto scheme : SaveOrder) {
        const ColourSchemeRow& row = RowOfScheme(scheme);
        if (colour == row.WindowColour)
            return std::string(row.FileWord) + "\r\n";
    }
    return {};
}

WriteOutcome WriteColourScheme(Colour colour, const std::string& folder, FileOps& ops) {
    return ReplaceFile(SchemePath(folder), SchemeFileText(colour), ops);
}

std::optional<std::string> SaveColourScheme(Colour colour, const std::string& folder,
                                            FileOps& ops) {
    if (WriteColourScheme(colour, folder, ops) != WriteOutcome::WriteFailed)
        return std::nullopt;
    return "Cannot create file \"" + SchemePath(folder) + "\".";
}

} // namespace vecernice
