/*
 * Turns a curve choice and a progress value into eased progress. Evaluate deals with unknown
 * curves and both ends itself, then calls through kTable, so it passes the curve functions only
 * values strictly between 0 and 1. Sine, the powers, Expo and Circ are written once as an in
 * curve, and the OutOf and InOutOf templates derive the rest by mirroring. Back and Elastic have
 * in-out forms of their own, while Bounce is built from its out form.
 */
#include "engine/tween/Ease.h"

#include <array>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

using std::numbers::pi;
constexpr double kBack = 1.70158;  // the customary ~10 % overshoot
// An in-out curve halves each side and would halve the overshoot too; the larger constant brings
// it back to about 10 % at both ends.
constexpr double kBackInOut = kBack * 1.525;
constexpr double kElastic = 2.0 * pi / 3.0;
constexpr double kElasticInOut = 2.0 * pi / 4.5;

double OutBounce(double t) {
    constexpr double n = 7.5625, d = 2.75;
    // Each arc is a parabola whose lowest point is `top`, at `offset`. Since n equals d * d,
    // neighbouring arcs meet at exactly 1: at t = 2 / d the second gives 0.25 + 0.75 and the third
    // 0.0625 + 0.9375. Changing one number alone makes the curve jump.
    auto arc = [](double u, double offset, double top) { return n * (u - offset) * (u - offset) + top; };
    if (t < 1.0 / d) return n * t * t;
    if (t < 2.0 / d) return arc(t, 1.5 / d, 0.75);
    if (t < 2.5 / d) return arc(t, 2.25 / d, 0.9375);
    return arc(t, 2.625 / d, 0.984375);
}

// An in-out curve built from an in curve: the first half eases in, the second mirrors it.
template <double (*In)(double)>
double InOutOf(double t) {
    // With InQuad, t = 0.25 gives 0.25 / 2 = 0.125 and t = 0.75 gives 1 - 0.125 = 0.875.
    return t < 0.5 ? In(2.0 * t) / 2.0 : 1.0 - In(2.0 - 2.0 * t) / 2.0;
}
template <double (*In)(double)>
double OutOf(double t) {
    return 1.0 - In(1.0 - t);
}

double Linear(double t) {
    return t;
}
double InSine(double t) {
    return 1.0 - std::cos(t * pi / 2.0);
}
double InQuad(double t) {
    return t * t;
}
double InCubic(double t) {
    return t * t * t;
}
double InQuart(double t) {
    return t * t * t * t;
}
double InQuint(double t) {
    return t * t * t * t * t;
}
double InExpo(double t) {
    // Near t = 0 this tends to 2^-10, about 0.001, not 0; the early return in Evaluate supplies
    // the exact start.
    return std::pow(2.0, 10.0 * t - 10.0);
}
double InCirc(double t) {
    return 1.0 - std::sqrt(1.0 - t * t);
}
double InBack(double t) {
    return (kBack + 1.0) * t * t * t - kBack * t * t;
}
double InElastic(double t) {
    return -std::pow(2.0, 10.0 * t - 10.0) * std::sin((t * 10.0 - 10.75) * kElastic);
}
double InBounce(double t) {
    return 1.0 - OutBounce(1.0 - t);
}

double InOutBack(double t) {
    double u = 2.0 * t;
    return t < 0.5 ? (u * u * ((kBackInOut + 1.0) * u - kBackInOut)) / 2.0
                   : ((u - 2.0) * (u - 2.0) * ((kBackInOut + 1.0) * (u - 2.0) + kBackInOut) + 2.0) / 2.0;
}
double InOutElastic(double t) {
    // At t = 0.5 the angle is -pi / 2, so s is -1 and both branches give 0.5; the phase 11.125 and
    // kElasticInOut must change together.
    double s = std::sin((20.0 * t - 11.125) * kElasticInOut);
    return t < 0.5 ? -(std::pow(2.0, 20.0 * t - 10.0) * s) / 2.0
                   : (std::pow(2.0, -20.0 * t + 10.0) * s) / 2.0 + 1.0;
}

using Function = double (*)(double);

// Indexed by Ease; the order must match the enum.
constexpr std::array<Function, static_cast<std::size_t>(Ease::Count)> kTable = {
    Linear,
    InSine,
    OutOf<InSine>,
    InOutOf<InSine>,
    InQuad,
    OutOf<InQuad>,
    InOutOf<InQuad>,
    InCubic,
    OutOf<InCubic>,
    InOutOf<InCubic>,
    InQuart,
    OutOf<InQuart>,
    InOutOf<InQuart>,
    InQuint,
    OutOf<InQuint>,
    InOutOf<InQuint>,
    InExpo,
    OutOf<InExpo>,
    InOutOf<InExpo>,
    InCirc,
    OutOf<InCirc>,
    InOutOf<InCirc>,
    InBack,
    OutOf<InBack>,
    InOutBack,
    InElastic,
    OutOf<InElastic>,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutOf<InBounce>,
};

// Indexed like kTable and in the same order. A forgotten entry still compiles and leaves an empty
// name at the end.
constexpr std::array<std::string_view, static_cast<std::size_t>(Ease::Count)> kNames = {
    "Linear",    "InSine",     "OutSine",     "InOutSine", "InQuad",    "OutQuad",    "InOutQuad",
    "InCubic",   "OutCubic",   "InOutCubic",  "InQuart",   "OutQuart",  "InOutQuart", "InQuint",
    "OutQuint",  "InOutQuint", "InExpo",      "OutExpo",   "InOutExpo", "InCirc",     "OutCirc",
    "InOutCirc", "InBack",     "OutBack",     "InOutBack", "InElastic", "OutElastic", "InOutElastic",
    "InBounce",  "OutBounce",  "InOutBounce",
};

}  // namespace

// An out-of-range ease falls back to OutQuad, and a NaN t yields 0 because the start test is
// written as a negation.
double Evaluate(Ease ease, double t) {
    auto index = static_cast<std::size_t>(ease);
    if (index >= kTable.size()) index = static_cast<std::size_t>(Ease::OutQuad);
    // Exact ends: the closed forms (cos, pow) miss 0 and 1 by an ulp, and a tween must land on its target.
    if (!(t > 0.0)) return 0.0;
    if (t >= 1.0) return 1.0;
    return kTable[index](t);
}

std::string_view EaseName(Ease ease) {
    auto index = static_cast<std::size_t>(ease);
    return index < kNames.size() ? kNames[index] : std::string_view("Unknown");
}

}  // namespace engine
