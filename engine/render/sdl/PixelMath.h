#pragma once

#include <SDL.h>
#include <cstdint>

#include "engine/render/Color.h"

namespace engine::sdl {

/// x·y/255 rounded, exact for 8-bit inputs.
inline std::uint8_t MultiplyByte(std::uint8_t x, std::uint8_t y) {
    unsigned product = static_cast<unsigned>(x) * y + 128;
    return static_cast<std::uint8_t>((product + (product >> 8)) >> 8);
}

inline Rgba8 MultiplyTint(Rgba8 p, SDL_Color tint) {
    return Rgba8{MultiplyByte(p.r, tint.r), MultiplyByte(p.g, tint.g), MultiplyByte(p.b, tint.b),
                 MultiplyByte(p.a, tint.a)};
}

/// A translucent tint's alpha moved to a multiple of 4 (64 steps; 255 and any non-zero alpha stay
/// drawn), so a fade makes a few dozen tinted copies, not one per frame. At most 2/255 off.
inline std::uint8_t QuantiseFadeAlpha(std::uint8_t alpha) {
    if (alpha == 255 || alpha == 0) return alpha;
    const int step = (alpha + 2) / 4 * 4;
    return static_cast<std::uint8_t>(step < 4 ? 4 : step > 255 ? 255 : step);
}

inline std::uint32_t PackTint(SDL_Color tint) {
    return (std::uint32_t{tint.r} << 24) | (std::uint32_t{tint.g} << 16) | (std::uint32_t{tint.b} << 8) |
           tint.a;
}

}  // namespace engine::sdl
