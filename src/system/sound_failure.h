#pragma once

#include <QString>

#include <functional>

namespace vecernice {

/// Tells the user that a sound could not be played; the window layer shows a
/// modal warning box with OK and returns when the user has closed it.
using SoundFailureReport = std::function<void(const QString& text, const QString& caption)>;

} // namespace vecernice
