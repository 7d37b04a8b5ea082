#include "storage/colour_scheme.h"

#include "common/small_file.h"

namespace vecernice {

namespace {

/// Only the first line matters, and no word is longer than this.
constexpr std::size_t SchemeFileReadLimit = 4096;

std::string SchemePath(const std::string& folder) {
    return folder + "/" + ColourFileName;
}

/// The colour of a scheme; the tables hold the file words and colours.
Colour ColourOf(TColourScheme scheme) {
    return SchemeColours[static_cast<std::size_t>(scheme)];
}

std::string_view WordOf(TColourScheme scheme) {
    return SchemeWords[static_cast<std::size_t>(scheme)];
}

constexpr TColourScheme LoadOrder[] = {csYellow, csGray, csGreen, csBlue, csClassic};
constexpr TColourScheme SelectOrder[] = {csBlue, csClassic, csGray, csGreen, csYellow};
constexpr TColourScheme SaveOrder[] = {csYellow, csGreen, csBlue, csClassic, csGray};

} // namespace

std::optional<Colour> ComboBox4ClickColour(int item) {
    if (item < csClassic || item > csYellow)
        return std::nullopt;
    return ColourOf(static_cast<TColourScheme>(item));
}

Colour ColourOfSchemeFile(std::string_view bytes, Colour current) {
    constexpr std::string_view Utf8Bom = "\xEF\xBB\xBF";
    if (bytes.starts_with(Utf8Bom))
        bytes.remove_prefix(Utf8Bom.size());
    if (bytes.empty())
        return SkyBlue; // a file with no line at all: the designed colour
    const std::string_view line = bytes.substr(0, bytes.find_first_of("\r\n"));
    for (const auto scheme : LoadOrder) {
        if (line == WordOf(scheme))
            return ColourOf(scheme);
    }
    return current;
}

Colour LoadColourScheme(const std::string& folder, Colour current) {
    const std::string path = SchemePath(folder);
    const FileRead file = ReadSmallFile(path, SchemeFileReadLimit);
    switch (file.status) {
    case FileRead::Read:
    case FileRead::TooLarge:
        return ColourOfSchemeFile(file.bytes, current);
    case FileRead::Missing:
        (void)CreateEmptyFile(path); // a folder that cannot be made only loses the marker file
        return SkyBlue;
    case FileRead::Unreadable:
        break;
    }
    return current;
}

std::optional<int> SelectSchemeEntry(Colour colour) {
    for (const auto scheme : SelectOrder) {
        if (colour == ColourOf(scheme))
            return static_cast<int>(scheme);
    }
    return std::nullopt;
}

std::string SchemeFileText(Colour colour) {
    for (const auto scheme : SaveOrder) {
        if (colour == ColourOf(scheme))
            return std::string(WordOf(scheme)) + "\r\n";
    }
    return {};
}

WriteOutcome SaveColourScheme(Colour colour, const std::string& folder, FileOps& ops) {
    return ReplaceFile(SchemePath(folder), SchemeFileText(colour), ops);
}

} // namespace vecernice
