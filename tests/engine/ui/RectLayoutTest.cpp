/*
 * Checks where UI rectangles land on screen once anchors, pivots, parent transforms and the canvas
 * scaler have been applied. The tests create a canvas in a test host, hang nodes under it, set
 * their rectangle values with Place and compare what RectTransformUtility reports with sums done
 * by hand. Canvas units times the scaler factor give screen pixels, counted from the bottom left.
 * The later tests also invert the mapping for screen points and let a tween drive a node's
 * position.
 */
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransformUtility.h"
#include "tests/engine/ui/UiTestSupport.h"
#include "tests/support/TestHost.h"

namespace engine {
namespace {

using testing::Describe;
using testing::Place;
using testing::TestHost;

void ExpectRectNear(const Rect& actual, const Rect& expected) {
    // A hundredth of a pixel absorbs float rounding from chained scales and rotations. A failing
    // field prints both whole rectangles, so the other three values are visible too.
    constexpr float kTolerance = 0.01f;
    EXPECT_NEAR(actual.x, expected.x, kTolerance) << Describe(actual) << " vs " << Describe(expected);
    EXPECT_NEAR(actual.y, expected.y, kTolerance) << Describe(actual) << " vs " << Describe(expected);
    EXPECT_NEAR(actual.width, expected.width, kTolerance) << Describe(actual) << " vs " << Describe(expected);
    EXPECT_NEAR(actual.height, expected.height, kTolerance)
        << Describe(actual) << " vs " << Describe(expected);
}

struct Placement {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, position, sizeDelta;
};

struct ScreenCase {
    int width, height;
    float scale;  // expected scaler factor
};

// Expected screen rectangles per placement, one column per screen (720×1280, 1080×1920, 1080×2400).
TEST(RectLayout, AnchorsPivotsAndTheScalerGiveTheExpectedScreenRectangles) {
    // The size delta is added to the span between the anchors. For the bottom bar on 720 units
    // that gives 720 − 40 = 680 wide, and its centred pivot puts the left edge at 360 − 340 = 20.
    // The off-centre pivot sits at (720 − 10, 640), so that box starts at 710 − 80 = 630 and 640 −
    // 0.25 × 40 = 630.
    const std::vector<Placement> placements = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}},
        {"stretched", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}},
        {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {20, -30}, {100, 50}},
        {"bottom bar", {0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {-40, 120}},
        {"right edge, off-centre pivot", {1, 0.5f}, {1, 0.5f}, {1, 0.25f}, {-10, 0}, {80, 40}},
    };
    const std::vector<ScreenCase> screens = {{720, 1280, 1.0f}, {1080, 1920, 1.5f}, {1080, 2400, 1.5f}};
    // Rows follow the order of the placements and columns the order of the screens, so a new entry
    // in either list needs its row or column here. On the tallest screen the canvas is 1600 units
    // high, hence the right-edge box starts at (800 − 10) × 1.5 = 1185.
    const std::vector<std::vector<Rect>> expected = {
        {{260, 590, 200, 100}, {390, 885, 300, 150}, {390, 1125, 300, 150}},
        {{0, 0, 720, 1280}, {0, 0, 1080, 1920}, {0, 0, 1080, 2400}},
        {{20, 1200, 100, 50}, {30, 1800, 150, 75}, {30, 2280, 150, 75}},
        {{20, 10, 680, 120}, {30, 15, 1020, 180}, {30, 15, 1020, 180}},
        {{630, 630, 80, 40}, {945, 945, 120, 60}, {945, 1185, 120, 60}},
    };
    for (std::size_t s = 0; s < screens.size(); ++s) {
        TestHost host({screens[s].width, screens[s].height});
        Canvas& canvas = host.CreateCanvas("Canvas");
        EXPECT_FLOAT_EQ(canvas.ScaleFactor(), screens[s].scale);
        for (std::size_t p = 0; p < placements.size(); ++p) {
            SCOPED_TRACE(::testing::Message()
                         << placements[p].name << " on " << screens[s].width << "x" << screens[s].height);
            GameObject& node = canvas.Owner().CreateChild(placements[p].name);
            Place(node, placements[p].anchorMin, placements[p].anchorMax, placements[p].pivot,
                  placements[p].position, placements[p].sizeDelta);
            ExpectRectNear(RectTransformUtility::ScreenRect(node), expected[p][s]);
        }
    }
}

TEST(RectLayout, TheExpandScalerKeepsTheWholeReferenceAreaAndGrowsTheLongSide) {
    TestHost host({1080, 2400});
    Canvas& canvas = host.CreateCanvas("Canvas");
    // The factor is the smaller of 1080 / 720 = 1.5 and 2400 / 1280 = 1.875, so the width fits
    // exactly and the height grows to 2400 / 1.5 = 1600 units.
    EXPECT_EQ(canvas.Size(), Vector2(720.0f, 1600.0f));
    host.SetScreenSize(1600, 1280);  // landscape: the height limits
    // The smaller ratio is now 1280 / 1280 = 1 against 1600 / 720. No step runs after the resize,
    // so the canvas must answer with the new size at once.
    EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 1.0f);
    EXPECT_EQ(canvas.Size(), Vector2(1600.0f, 1280.0f));
}

TEST(RectLayout, ScaleAndRotationOfAParentCarryOverToItsChildren) {
    TestHost host({1080, 1920});
    Canvas& canvas = host.CreateCanvas("Canvas");
    GameObject& panel = canvas.Owner().CreateChild("panel");
    Place(panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 400});
    panel.Transform().SetLocalScale({0.5f, 0.5f});
    GameObject& corner = panel.CreateChild("corner");
    Place(corner, {1, 1}, {1, 1}, {1, 1}, {0, 0}, {50, 50});
    // Scales multiply: 1.5 × 0.5 = 0.75 pixels per unit. The panel's top-right corner is at 540 +
    // 150 and 960 + 150, and the child reaches 50 × 0.75 = 37.5 pixels back from it.
    ExpectRectNear(RectTransformUtility::ScreenRect(corner), {652.5f, 1072.5f, 37.5f, 37.5f});

    panel.Transform().SetLocalScale({1, 1});
    panel.Transform().SetLocalRotationZ(90.0f);  // the top-right corner turns to the top-left
    // With the scale back at 1, the child covers 225 to 300 pixels right of and above the panel's
    // centre. A quarter turn anticlockwise maps (x, y) to (−y, x), so it now spans −300 to −225
    // across and 225 to 300 up.
    ExpectRectNear(RectTransformUtility::ScreenRect(corner), {540 - 300, 960 + 225, 75, 75});
}

TEST(RectLayout, AScreenPointMapsIntoTheLocalSpaceOfARotatedScaledRectangleAndBack) {
    TestHost host({1080, 1920});
    Canvas& canvas = host.CreateCanvas("Canvas");
    GameObject& card = canvas.Owner().CreateChild("card");
    // A pivot of (0, 0) makes the card's bottom-left corner its local origin, so local coordinates
    // run from 0 to 300 and 0 to 200, and the fractions below need no offset.
    Place(card, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 20}, {300, 200});
    card.Transform().SetLocalRotationZ(30.0f);
    card.Transform().SetLocalScale({2, 2});
    for (Vector2 local : {Vector2{0, 0}, Vector2{150, 100}, Vector2{299, 1}}) {
        auto corners = RectTransformUtility::GetWorldCorners(card);
        // The corners are the images of (0,0), (0,h), (w,h), (w,0); interpolate to the local point.
        Vector2 alongX = (corners[3] - corners[0]) * (local.x / 300.0f);
        Vector2 alongY = (corners[1] - corners[0]) * (local.y / 200.0f);
        Vector2 screen = corners[0] + alongX + alongY;
        auto back = RectTransformUtility::ScreenPointToLocalPointInRectangle(card, screen);
        ASSERT_TRUE(back.has_value());
        EXPECT_NEAR(back->x, local.x, 0.01f);
        EXPECT_NEAR(back->y, local.y, 0.01f);
        // The first point is the card's own corner, so the boundary has to count as inside.
        EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(card, screen));
    }
    // A zero scale flattens the card to a line, so no inverse exists and the lookup must return an
    // empty result rather than divide by zero.
    card.Transform().SetLocalScale({0, 1});
    EXPECT_FALSE(RectTransformUtility::ScreenPointToLocalPointInRectangle(card, {540, 960}).has_value());
}

TEST(RectLayout, LocalMoveTweensMoveThePivotRelativeToTheParentsPivot) {
    TestHost host;
    Canvas& canvas = host.CreateCanvas("Canvas");
    GameObject& badge = canvas.Owner().CreateChild("badge");
    Place(badge, {0, 0}, {0, 0}, {0.5f, 0.5f}, {100, 100}, {50, 50});
    // Local position is measured from the canvas pivot at its centre: 100 − 360 = −260 and 100 −
    // 640 = −540.
    EXPECT_EQ(RectTransformUtility::LocalPosition(badge), Vector2(-260.0f, -540.0f));
    host.Step();
    Tweens::LocalMove(badge, {0.0f, 0.0f}, 0.25);
    // The steps must cover the whole quarter second, because the check below wants the exact end
    // value and not one close to it.
    host.Step(30);
    // Local (0,0) is the canvas centre, which for a bottom-left anchor is anchored position (360, 640).
    EXPECT_EQ(badge.Transform().AnchoredPosition(), Vector2(360.0f, 640.0f));
}

}  // namespace
}  // namespace engine
