// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QLineEdit;
class QObject;

namespace vecernice {

/// Makes `edit` a spin button for screen readers: its number is stepped by
/// `spinner`, whose properties "position", "min" and "max" hold the number
/// and its range. Before the edit is first shown; the spinner outlives it.
void ShowAsSpinButton(QLineEdit& edit, QObject& spinner);

/// A step of the spinner changed the number in `edit`: screen readers say the
/// new number.
void SpinButtonStepped(QLineEdit& edit);

/// The spinner of an edit made a spin button, else nothing.
[[nodiscard]] QObject* SpinnerOf(const QLineEdit& edit);

} // namespace vecernice
