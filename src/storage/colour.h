// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace vecernice {

/// The system colours the schemes refer to; their shade is the desktop's.
enum class SystemColour : std::uint8_t {
    ButtonFace,
    ScrollBar,
    InfoBackground, ///< tooltip background
};

/// A window colour: a fixed shade or a reference to a system colour. Two
/// colours are equal only when they are the same kind and the same shade or
/// reference; a fixed shade never equals a system colour.
class Colour {
public:
    [[nodiscard]] static constexpr Colour Fixed(std::uint8_t red, std::uint8_t green,
                                                std::uint8_t blue) {
        return Colour(false, red, green, blue, SystemColour::ButtonFace);
    }
    [[nodiscard]] static constexpr Colour System(SystemColour id) {
        return Colour(true, 0, 0, 0, id);
    }

    [[nodiscard]] constexpr bool IsSystem() const { return system_; }
    /// Meaningful only for a system colour.
    [[nodiscard]] constexpr SystemColour SystemId() const { return id_; }
    /// Meaningful only for a fixed colour.
    [[nodiscard]] constexpr std::uint8_t Red() const { return red_; }
    [[nodiscard]] constexpr std::uint8_t Green() const { return green_; }
    [[nodiscard]] constexpr std::uint8_t Blue() const { return blue_; }

    friend constexpr bool operator==(const Colour&, const Colour&) = default;

private:
    constexpr Colour(bool system, std::uint8_t red, std::uint8_t green, std::uint8_t blue,
                     SystemColour id)
        : system_(system)
        , red_(red)
        , green_(green)
        , blue_(blue)
        , id_(id) {}

    bool system_;
    std::uint8_t red_;
    std::uint8_t green_;
    std::uint8_t blue_;
    SystemColour id_;
};

inline constexpr Colour SkyBlue = Colour::Fixed(166, 202, 240);
inline constexpr Colour MoneyGreen = Colour::Fixed(192, 220, 192);
inline constexpr Colour ButtonFaceColour = Colour::System(SystemColour::ButtonFace);
inline constexpr Colour ScrollBarColour = Colour::System(SystemColour::ScrollBar);
inline constexpr Colour InfoBackgroundColour = Colour::System(SystemColour::InfoBackground);

} // namespace vecernice
