/*
 * Supplies the scalar maths, easing curves and seeded random numbers for drawing; apart from the
 * state inside a Random, nothing is remembered between calls.
 */
#include "tools/artgen/MathUtil.h"

#include <cmath>

namespace artgen {

float Sin(float radians) {
    return std::sin(radians);
}
float Cos(float radians) {
    return std::cos(radians);
}
float Atan2(float y, float x) {
    return std::atan2(y, x);
}
float Sqrt(float value) {
    return std::sqrt(value);
}
float Pow(float base, float exponent) {
    return std::pow(base, exponent);
}
float Erfc(float value) {
    return std::erfc(value);
}

float Clamp01(float value) {
    return value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value);
}

float Smoothstep(float edge0, float edge1, float value) {
    // The edges must differ, as their gap is the divisor. With edge0 above edge1 the curve falls
    // instead of rising.
    const float t = Clamp01((value - edge0) / (edge1 - edge0));
    return t * t * (3.0f - 2.0f * t);
}

float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

Random::Random(std::uint64_t seed) : m_State(seed * 6364136223846793005ull + 1442695040888963407ull) {}

std::uint32_t Random::Next() {
    const std::uint64_t old = m_State;
    m_State = old * 6364136223846793005ull + 1442695040888963407ull;
    const auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rot = static_cast<std::uint32_t>(old >> 59u);
    // The mask covers rot == 0, where a plain shift by 32 would be undefined.
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

float Random::Range(float low, float high) {
    // Dropping to 24 bits lets the integer convert to float exactly; a full 32-bit value could
    // round up and make the fraction 1.
    return low + (high - low) * static_cast<float>(Next() >> 8) / static_cast<float>(1u << 24);
}

int Random::Int(int low, int high) {
    // An empty or reversed range returns low without a draw, which also keeps the modulo below
    // from dividing by zero.
    if (high <= low) return low;
    return low + static_cast<int>(Next() % static_cast<std::uint32_t>(high - low));
}

}  // namespace artgen
