// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vecernice {

/// The outcome of assigning a position to a spinner bound to a field.
struct SpinnerAssignment {
    int Position;                     ///< the position the spinner takes
    std::optional<std::string> Write; ///< the text the spinner writes into its field, if any
};

/// How a spinner takes a new position, by a click or by assignment.
/// Inside min..max the spinner takes it and writes it as plain decimal unless
/// the field already reads as that number ("05" stays for 5, "007" for 7).
/// Outside the range the position is clamped and the field is not written, so
/// a number typed beyond the range stays as typed (arming refuses it) and a
/// year can be typed digit by digit.
[[nodiscard]] SpinnerAssignment AssignPosition(int requested, int min, int max,
                                               std::string_view fieldText);

} // namespace vecernice
