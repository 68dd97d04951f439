#pragma once

namespace engine {

/// Padding inside a layout group's rectangle, in UI units.
struct RectOffset {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;

    constexpr float Horizontal() const { return left + right; }
    constexpr float Vertical() const { return top + bottom; }
    constexpr bool operator==(const RectOffset&) const = default;
};

}  // namespace engine
