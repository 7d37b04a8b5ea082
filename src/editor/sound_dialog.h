// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace vecernice {

/// The sound-file dialog (OpenDialog1) shared by both "Hledat" buttons.
inline constexpr std::string_view SoundDialogTitle = "Otevřít";
/// Entries "description|pattern;pattern", joined by "|".
inline constexpr std::string_view SoundDialogFilter =
    "Zvukové soubory (*.mp3, *.wav, *.mid)|*.MP3;*.WAV;*.MID";
inline constexpr std::string_view SoundDialogDefaultExt = "MP3,WAV,MID";

/// A "description|pattern;pattern|..." filter as Qt name filters joined by
/// ";;": each description followed by its patterns in parentheses, each
/// pattern in its given case and then in upper and lower case, so that a
/// case-sensitive file dialog matches "a.mp3" and "A.MP3" alike. A
/// description without patterns gets "(*)".
[[nodiscard]] std::string QtNameFilters(std::string_view filter);

/// The default suffix for a name typed without one: the first extension of
/// the list ("MP3").
[[nodiscard]] std::string_view DefaultSuffix(std::string_view defaultExt);

} // namespace vecernice
