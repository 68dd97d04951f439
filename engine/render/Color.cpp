/*
 * Converts colours between hex text, float components and 8-bit pixels.
 */
#include "engine/render/Color.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Clamping first keeps the result within a byte; halves round up, so 0.5 becomes 127.5 and then
// 128.
std::uint8_t ToByte(float value) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

std::optional<Color> Color::FromHex(std::string_view text) {
    if (!text.empty() && text.front() == '#') text.remove_prefix(1);
    // Both accepted lengths are even, so the loop can read digits in pairs without passing the
    // end.
    if (text.size() != 6 && text.size() != 8) return std::nullopt;
    // Alpha stays 1 when the text has only six digits.
    float channels[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i < text.size(); i += 2) {
        int high = HexDigit(text[i]), low = HexDigit(text[i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        channels[i / 2] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

Rgba8 ToRgba8(const Color& color) {
    return {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
}

}  // namespace engine
