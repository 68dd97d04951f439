#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

/// A linear RGBA colour with components in 0..1, as views and tweens set them.
struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }

    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr bool operator==(const Color&) const = default;

    /// "#RRGGBB" or "#RRGGBBAA" (the leading '#' optional); nothing for any other text.
    static std::optional<Color> FromHex(std::string_view text);
};

/// An 8-bit RGBA pixel as textures store it (bytes in memory order R, G, B, A).
struct Rgba8 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;
    constexpr bool operator==(const Rgba8&) const = default;
};

/// The colour as an 8-bit pixel, components clamped and rounded.
Rgba8 ToRgba8(const Color& color);

}  // namespace engine
