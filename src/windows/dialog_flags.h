// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <Qt>

namespace vecernice {

/// A fixed dialog frame with a title and a close box only.
inline constexpr Qt::WindowFlags DialogFrameFlags =
    Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
    Qt::MSWindowsFixedSizeDialogHint;

} // namespace vecernice
