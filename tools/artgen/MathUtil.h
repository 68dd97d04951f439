#pragma once

#include <cstdint>

namespace artgen {

// Transcendental functions live out of line so the compiler never folds them at build time: folded
// and run-time results may differ in the last bit, and the pictures must come out byte-identical from
// every build type.
float Sin(float radians);
float Cos(float radians);
float Atan2(float y, float x);
float Sqrt(float value);
float Pow(float base, float exponent);
float Erfc(float value);

inline constexpr float kPi = 3.14159265358979f;

float Clamp01(float value);
float Smoothstep(float edge0, float edge1, float value);
float Lerp(float a, float b, float t);

/// A small deterministic generator (PCG32); the same seed gives the same pictures on every machine.
class Random {
public:
    explicit Random(std::uint64_t seed);
    std::uint32_t Next();
    /// Uniform in [low, high).
    float Range(float low, float high);
    /// Uniform integer in [low, high).
    int Int(int low, int high);

private:
    std::uint64_t m_State;
};

}  // namespace artgen
