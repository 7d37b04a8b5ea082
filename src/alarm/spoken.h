// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace vecernice {

/// What a screen reader says as the main window goes to the tray after
/// arming, and where there is no tray, as the window is minimised.
inline constexpr std::string_view ArmedInTrayNotice =
    "Alarm je nastaven, Vecernice je v oznamovací oblasti.";
inline constexpr std::string_view ArmedMinimisedNotice =
    "Alarm je nastaven, okno Vecernice je minimalizováno.";

// No longer than the tray's hint can be (63 characters; UTF-8 bytes are
// never fewer).
static_assert(ArmedInTrayNotice.size() <= 63 && ArmedMinimisedNotice.size() <= 63);

/// The warning line as it is heard: `countdown` in place of the run of blanks
/// it stands over on the screen ("Upozornění: za 0:09:58 vyprší čas alarmu").
/// A line with no such run is heard as it is.
[[nodiscard]] std::string SpokenWarningLine(std::string_view line, std::string_view countdown);

} // namespace vecernice
