// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <functional>

namespace vecernice {

/// Tells the user that a sound could not be played: the window layer shows a
/// warning box with OK and returns, without waiting for the user; it calls
/// `dismissed` (never empty) once, when the user has closed the box.
using SoundFailureReport = std::function<void(const QString& text, const QString& caption,
                                              std::function<void()> dismissed)>;

} // namespace vecernice
