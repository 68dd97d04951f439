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

inline std::uint32_t PackTint(SDL_Color tint) {
    return (std::uint32_t{tint.r} << 24) | (std::uint32_t{tint.g} << 16) | (std::uint32_t{tint.b} << 8) |
           tint.a;
}

}  // namespace engine::sdl
