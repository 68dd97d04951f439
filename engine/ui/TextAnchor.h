#pragma once

#include <cstdint>

namespace engine {

/// One of nine anchor points of a box, rows top to bottom: where text sits in its rectangle and where a
/// layout group packs its children.
enum class TextAnchor : std::uint8_t {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

/// The anchor's horizontal fraction: 0 left, 0.5 centre, 1 right.
constexpr float HorizontalFraction(TextAnchor anchor) {
    return static_cast<float>(static_cast<int>(anchor) % 3) * 0.5f;
}
/// The anchor's vertical fraction measured from the TOP: 0 upper, 0.5 middle, 1 lower.
constexpr float FractionFromTop(TextAnchor anchor) {
    return static_cast<float>(static_cast<int>(anchor) / 3) * 0.5f;
}

}  // namespace engine
