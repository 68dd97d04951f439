/*
 * Checks a brush that erases the alpha of a cover texture along a stroke and keeps a running count
 * of transparent pixels. A step arrives through _Positions, with the current point in the first
 * two components and the previous one in the last two, as fractions of the texture; _Range gives
 * the radius as a fraction of its width. Paint then clears the pixels and updates the count, which
 * the tests compare with a full scan by CountTransparent. Pixels changed by other means need a
 * Recount.
 */
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <random>

#include "engine/render/BrushMaterial.h"

namespace engine {
namespace {

constexpr Rgba8 kOpaque{200, 100, 50, 255};

struct Brush {
    std::shared_ptr<Texture> cover;
    BrushMaterial material;

    explicit Brush(int width = 100, int height = 100, float range = 0.1f)
        : cover(Texture::Create(width, height, kOpaque)) {
        material.SetMainTexture(cover);
        material.SetFloat("_Range", range);
    }
    // A previous point of (0, 0) means there is none yet, so the step paints a dot; otherwise it
    // paints the stretch between both points.
    void Step(float x, float y, float lastX, float lastY) {
        material.SetVector("_Positions", {x, y, lastX, lastY});
        material.Paint();
    }
};

TEST(BrushMaterial, AHorizontalStrokeClearsTheAreaOfItsCapsule) {
    Brush brush;  // radius 0.1 × 100 = 10 pixels
    const auto version = brush.cover->Version();
    brush.Step(0.8f, 0.5f, 0.2f, 0.5f);
    // The stroke runs 60 pixels, from x 20 to 80. Its rectangle of 60 × 20 is 1200 pixels and the
    // two round ends add about 314, so roughly 0.151 of the 10000 pixels. The 2% tolerance allows
    // for the pixel grid along the edge.
    const double expected = (2 * 10.0 * 60.0 + std::numbers::pi * 10.0 * 10.0) / 10000.0;
    EXPECT_NEAR(brush.material.TransparentShare(), expected, expected * 0.02);
    EXPECT_EQ(brush.material.TransparentCount(), BrushMaterial::CountTransparent(*brush.cover));
    EXPECT_GT(brush.cover->Version(), version);
    // Cleared pixels keep their colour; alpha alone goes to zero.
    EXPECT_EQ(brush.cover->At(50, 50), (Rgba8{200, 100, 50, 0}));
    // The centre line is at y 50 and the radius is 10, so row 38 lies just outside the stroke and
    // row 41 just inside.
    EXPECT_EQ(brush.cover->At(50, 38).a, 255);
    EXPECT_EQ(brush.cover->At(50, 41).a, 0);
}

TEST(BrushMaterial, StrokePointsHaveTheirOriginAtTheBottomLeftOfTheTexture) {
    Brush brush(100, 50, 0.05f);  // radius 5 pixels
    brush.Step(0.1f, 0.1f, 0.0f, 0.0f);
    // u 0.1 → column 10; v 0.1 → 5 pixels above the bottom, row 44 of 50 (rows run top-down).
    EXPECT_EQ(brush.cover->At(10, 44).a, 0);
    // Row 5 is the mirrored position, which would have been cleared if v were taken as counting
    // from the top.
    EXPECT_EQ(brush.cover->At(10, 5).a, 255);
    EXPECT_EQ(brush.cover->At(90, 44).a, 255);
}

TEST(BrushMaterial, TheFirstStepWithAPreviousPointAtTheOriginPaintsOnlyADot) {
    Brush brush;
    brush.Step(0.5f, 0.5f, 0.0f, 0.0f);
    const double dot = std::numbers::pi * 100.0;
    EXPECT_NEAR(static_cast<double>(brush.material.TransparentCount()), dot, dot * 0.03);
    EXPECT_EQ(brush.cover->At(0, 99).a, 255);   // the texture's (0, 0) corner is untouched
    // (25, 75) lies halfway between the corner and the dot, so a stroke drawn from the origin
    // would have cleared it.
    EXPECT_EQ(brush.cover->At(25, 75).a, 255);  // and so is the way from it to the point
    EXPECT_EQ(brush.cover->At(50, 50).a, 0);
}

TEST(BrushMaterial, StepsThatPaintNothingLeaveTheCoverUnchanged) {
    struct Case {
        const char* what;
        Vector4 positions;
        float range;
    };
    const float nan = std::nanf("");
    // NaN and huge coordinates matter because converting a float outside the integer range to a
    // pixel index is undefined behaviour; such steps have to end without touching the texture.
    for (const Case& step : {Case{"no stroke in progress", {0, 0, 0, 0}, 0.1f},
                             Case{"zero brush", {0.5f, 0.5f, 0.4f, 0.4f}, 0.0f},
                             Case{"far outside the texture", {5.0f, -7.0f, 6.0f, -8.0f}, 0.1f},
                             Case{"not a number", {nan, 0.5f, 0.4f, 0.4f}, 0.1f},
                             Case{"huge", {1e30f, 1e30f, -1e30f, 0.5f}, 0.1f}}) {
        Brush brush(100, 100, step.range);
        const auto version = brush.cover->Version();
        brush.material.SetVector("_Positions", step.positions);
        brush.material.Paint();
        EXPECT_EQ(brush.material.TransparentCount(), 0u) << step.what;
        EXPECT_EQ(BrushMaterial::CountTransparent(*brush.cover), 0u) << step.what;
        // The version moves when pixels change, as the first stroke test shows, so a step that
        // paints nothing must leave it alone.
        EXPECT_EQ(brush.cover->Version(), version) << step.what;
    }
}

TEST(BrushMaterial, TheKeptCountEqualsAFullRecountAfterAThousandRandomStrokes) {
    Brush brush(160, 120, 0.04f);
    // The fixed seed makes the same strokes come up on each run, so a mismatch can be reproduced.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> point(-0.1f, 1.1f);  // some strokes leave the texture
    std::uniform_real_distribution<float> range(0.005f, 0.08f);
    for (int stroke = 0; stroke < 1000; ++stroke) {
        brush.material.SetFloat("_Range", range(random));
        float x = point(random), y = point(random);
        brush.Step(x, y, 0.0f, 0.0f);
        // Goes on from the dot just painted, so the pair overlaps around (x, y) and pixels that
        // are already clear must not be counted again.
        brush.Step(point(random), point(random), x, y);
        if (stroke == 500) {
            // Translucent pixels count as transparent and are not counted twice when erased.
            for (int i = 0; i < 50; ++i) brush.cover->At(i, i).a = 128;
            // The loop above writes alpha directly, which the running count does not see; without
            // this call the count would be off for pixels that were opaque until then.
            brush.material.Recount();
        }
    }
    EXPECT_EQ(brush.material.TransparentCount(), BrushMaterial::CountTransparent(*brush.cover));
    EXPECT_GT(brush.material.TransparentShare(), 0.5);
}

TEST(BrushMaterial, ACoverWithSomeTransparentCornersIsCountedFromTheStart) {
    auto cover = Texture::Create(40, 30, kOpaque);
    for (auto [x, y] : {std::pair{0, 0}, {39, 0}, {0, 29}, {39, 29}, {1, 0}}) cover->At(x, y).a = 0;
    cover->At(20, 15).a = 254;  // almost opaque is still below 1
    BrushMaterial material;
    material.SetMainTexture(cover);
    // Five pixels with alpha 0 and the one with 254 make 6 of 40 × 30 = 1200, a share of 0.005.
    EXPECT_EQ(material.TransparentCount(), 6u);
    EXPECT_DOUBLE_EQ(material.TransparentShare(), 6.0 / 1200.0);
    // Removing the texture also resets the count, so no figure from the old cover remains.
    material.SetMainTexture(nullptr);
    EXPECT_EQ(material.TransparentCount(), 0u);
    material.Paint();  // nothing to paint on
}

TEST(BrushMaterial, PropertiesReadBackAndUnknownOnesDefaultToZero) {
    BrushMaterial material;
    // _Range starts at 0.1 on a new material, unlike _Positions and unknown names, which read as
    // zero.
    EXPECT_FLOAT_EQ(material.GetFloat("_Range"), 0.1f);
    material.SetVector("_StartPosition", {0.25f, 0.75f, 0, 0});
    EXPECT_EQ(material.GetVector("_StartPosition"), (Vector4{0.25f, 0.75f, 0, 0}));
    EXPECT_EQ(material.GetVector("_Positions"), Vector4{});
    EXPECT_FLOAT_EQ(material.GetFloat("_Missing"), 0.0f);
}

}  // namespace
}  // namespace engine
