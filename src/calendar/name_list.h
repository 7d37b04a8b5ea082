// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vecernice {

/// The lines of "names.dat" in file order, converted to UTF-8; line 0 is 1 January.
using NameList = std::vector<std::string>;

/// The data file's name beside the program.
inline constexpr std::string_view NamesFileName = "names.dat";

/// Reads at most this much of the file; a real one is a few kilobytes.
inline constexpr std::size_t NamesFileMaxBytes = 1024 * 1024;

/// Splits Windows-1250 bytes into lines: CR LF, a lone CR or a lone LF ends a
/// line; a last line without an end is still a line; each line is kept whole,
/// blanks included. Never fails: any bytes give some list.
[[nodiscard]] NameList ParseNameList(std::string_view bytes);

/// Loads a names file; nothing when it does not exist, is not a regular file
/// or cannot be read, so the caller shows the missing-file text. Reads at most
/// `NamesFileMaxBytes`.
[[nodiscard]] std::optional<NameList> LoadNameList(const std::filesystem::path& file);

} // namespace vecernice
