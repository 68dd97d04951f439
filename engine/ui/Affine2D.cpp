/*
 * Rotation, composition and inversion of 2D affine maps, each held as a 2x2 linear part and a
 * translation.
 */
#include "engine/ui/Affine2D.h"

#include <cmath>
#include <numbers>

namespace engine {

Affine2D Affine2D::Rotation(float degrees) {
    // Skips the trigonometry and returns the exact identity.
    if (degrees == 0.0f) return {};
    double radians = static_cast<double>(degrees) * std::numbers::pi / 180.0;
    auto cosine = static_cast<float>(std::cos(radians));
    auto sine = static_cast<float>(std::sin(radians));
    return {cosine, sine, -sine, cosine, 0.0f, 0.0f};
}

Affine2D Affine2D::operator*(const Affine2D& inner) const {
    return {a * inner.a + c * inner.b, b * inner.a + d * inner.b,        a * inner.c + c * inner.d,
            b * inner.c + d * inner.d, a * inner.tx + c * inner.ty + tx, b * inner.tx + d * inner.ty + ty};
}

std::optional<Affine2D> Affine2D::Inverse() const {
    float determinant = a * d - b * c;
    // A zero scale on either axis makes this 0, and dividing by it would give no usable map.
    if (std::fabs(determinant) < 1e-12f) return std::nullopt;
    float inv = 1.0f / determinant;
    Affine2D result{d * inv, -b * inv, -c * inv, a * inv, 0.0f, 0.0f};
    // The translation is sent back through the inverted linear part: a scale of 2 with tx = 10
    // gives tx = -5.
    result.tx = -(result.a * tx + result.c * ty);
    result.ty = -(result.b * tx + result.d * ty);
    return result;
}

}  // namespace engine
