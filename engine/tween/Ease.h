#pragma once

#include <cstdint>
#include <string_view>

namespace engine {

/// Easing curves: pure functions from progress t in [0, 1] to eased progress, f(0) = 0 and f(1) = 1.
/// Back and Elastic leave [0, 1] on the way (overshoot). OutQuad is what a tween uses unless told otherwise.
enum class Ease : std::uint8_t {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
    Count,
};

/// The curve's value at t; t is clamped to [0, 1], and the ends map to exactly 0 and 1.
double Evaluate(Ease ease, double t);
/// "OutBack" and so on, for messages and test names.
std::string_view EaseName(Ease ease);

}  // namespace engine
