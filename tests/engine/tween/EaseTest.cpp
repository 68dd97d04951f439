/*
 * Checks Evaluate against one table of curve values that both tests walk row by row. The first
 * test pins the two ends and the clamping outside 0 to 1 with exact comparisons; the second
 * compares three inner points within a small tolerance. A compile-time check ties the table's
 * length to Ease::Count, so adding an ease without a row stops the build instead of leaving the
 * curve untested.
 */
#include <gtest/gtest.h>

#include "engine/tween/Ease.h"

namespace engine {
namespace {

// Reference values from the published closed forms, computed independently of this code.
struct Sample {
    Ease ease;
    double quarter, half, threeQuarters;
};

// Rows can be cross-checked by hand. An Out row mirrors its In row as 1 - In(1 - t): OutQuad at a
// quarter is 1 - 0.5625 = 0.4375. InOutQuad at a quarter is half of InQuad at a half, 0.25 / 2 =
// 0.125, but InOutBack and InOutElastic do not follow that halving.
constexpr Sample kSamples[] = {
    {Ease::Linear, 0.250000000000, 0.500000000000, 0.750000000000},
    {Ease::InSine, 0.076120467489, 0.292893218813, 0.617316567635},
    {Ease::OutSine, 0.382683432365, 0.707106781187, 0.923879532511},
    {Ease::InOutSine, 0.146446609407, 0.500000000000, 0.853553390593},
    {Ease::InQuad, 0.062500000000, 0.250000000000, 0.562500000000},
    {Ease::OutQuad, 0.437500000000, 0.750000000000, 0.937500000000},
    {Ease::InOutQuad, 0.125000000000, 0.500000000000, 0.875000000000},
    {Ease::InCubic, 0.015625000000, 0.125000000000, 0.421875000000},
    {Ease::OutCubic, 0.578125000000, 0.875000000000, 0.984375000000},
    {Ease::InOutCubic, 0.062500000000, 0.500000000000, 0.937500000000},
    {Ease::InQuart, 0.003906250000, 0.062500000000, 0.316406250000},
    {Ease::OutQuart, 0.683593750000, 0.937500000000, 0.996093750000},
    {Ease::InOutQuart, 0.031250000000, 0.500000000000, 0.968750000000},
    {Ease::InQuint, 0.000976562500, 0.031250000000, 0.237304687500},
    {Ease::OutQuint, 0.762695312500, 0.968750000000, 0.999023437500},
    {Ease::InOutQuint, 0.015625000000, 0.500000000000, 0.984375000000},
    {Ease::InExpo, 0.005524271728, 0.031250000000, 0.176776695297},
    {Ease::OutExpo, 0.823223304703, 0.968750000000, 0.994475728272},
    {Ease::InOutExpo, 0.015625000000, 0.500000000000, 0.984375000000},
    {Ease::InCirc, 0.031754163448, 0.133974596216, 0.338562172234},
    {Ease::OutCirc, 0.661437827766, 0.866025403784, 0.968245836552},
    {Ease::InOutCirc, 0.066987298108, 0.500000000000, 0.933012701892},
    {Ease::InBack, -0.064136562500, -0.087697500000, 0.182590312500},
    {Ease::OutBack, 0.817409687500, 1.087697500000, 1.064136562500},
    {Ease::InOutBack, -0.099681843750, 0.500000000000, 1.099681843750},
    {Ease::InElastic, -0.005524271728, -0.015625000000, 0.088388347648},
    {Ease::OutElastic, 0.911611652352, 1.015625000000, 1.005524271728},
    {Ease::InOutElastic, 0.011969444424, 0.500000000000, 0.988030555576},
    {Ease::InBounce, 0.027343750000, 0.234375000000, 0.527343750000},
    {Ease::OutBounce, 0.472656250000, 0.765625000000, 0.972656250000},
    {Ease::InOutBounce, 0.117187500000, 0.500000000000, 0.882812500000},
};

static_assert(std::size(kSamples) == static_cast<std::size_t>(Ease::Count), "every ease has a row");

TEST(Ease, EveryEaseStartsAtExactlyZeroAndEndsAtExactlyOneAndClampsOutsideTheRange) {
    for (const auto& sample : kSamples) {
        SCOPED_TRACE(EaseName(sample.ease));
        // Exact on purpose: the bare exponential 2^(10t - 10) gives about 0.001 at t = 0, so an
        // ease must treat its ends specially to pass.
        EXPECT_EQ(Evaluate(sample.ease, 0.0), 0.0);
        EXPECT_EQ(Evaluate(sample.ease, 1.0), 1.0);
        EXPECT_EQ(Evaluate(sample.ease, -0.5), 0.0);
        EXPECT_EQ(Evaluate(sample.ease, 2.0), 1.0);
    }
}

TEST(Ease, EveryEaseMatchesItsClosedFormAtAQuarterAHalfAndThreeQuarters) {
    for (const auto& sample : kSamples) {
        SCOPED_TRACE(EaseName(sample.ease));
        // The table is rounded to 12 decimals, an error of at most 5e-13, which 1e-9 comfortably
        // absorbs.
        EXPECT_NEAR(Evaluate(sample.ease, 0.25), sample.quarter, 1e-9);
        EXPECT_NEAR(Evaluate(sample.ease, 0.5), sample.half, 1e-9);
        EXPECT_NEAR(Evaluate(sample.ease, 0.75), sample.threeQuarters, 1e-9);
    }
}

}  // namespace
}  // namespace engine
