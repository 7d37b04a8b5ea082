// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string_view>

namespace vecernice {

/// A compiled-in picture with its pixels ready to draw: premultiplied ARGB,
/// one 32-bit value a pixel, rows from the top.
struct UnpackedPicture {
    const char* path; ///< its resource path, such as ":/glyphs/ok.png"
    int width;
    int height;
    const std::uint32_t* pixels;
};

/// The unpacked picture of a resource path; nullptr for a picture that is
/// only compiled in as PNG.
[[nodiscard]] const UnpackedPicture* FindUnpackedPicture(std::string_view path);

} // namespace vecernice
