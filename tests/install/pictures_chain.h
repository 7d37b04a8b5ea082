// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

/// A function of a static library that links the pictures, as the windows'
/// library does; the test program links only this library.
[[nodiscard]] int PicturesChainDepth();
