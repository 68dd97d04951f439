#pragma once

#include <optional>

#include "engine/scene/Vector2.h"

namespace engine {

/// A 2D affine map: x' = a·x + c·y + tx, y' = b·x + d·y + ty. The UI composes one per node from its
/// parent's, so a node's local point maps to screen pixels in one step. Plain value.
struct Affine2D {
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f, tx = 0.0f, ty = 0.0f;

    static Affine2D Translation(Vector2 offset) { return {1.0f, 0.0f, 0.0f, 1.0f, offset.x, offset.y}; }
    static Affine2D Scale(Vector2 factor) { return {factor.x, 0.0f, 0.0f, factor.y, 0.0f, 0.0f}; }
    /// Counter-clockwise in degrees (y up).
    static Affine2D Rotation(float degrees);

    Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    /// The linear part only (directions and sizes, no translation).
    Vector2 ApplyVector(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    /// This map after `inner`: (this * inner).Apply(p) == Apply(inner.Apply(p)).
    Affine2D operator*(const Affine2D& inner) const;
    /// Nothing when the map collapses an axis (a zero scale).
    std::optional<Affine2D> Inverse() const;
    /// True when the map has no rotation or shear, so rectangles stay axis-aligned.
    bool IsAxisAligned() const { return b == 0.0f && c == 0.0f; }
};

}  // namespace engine
