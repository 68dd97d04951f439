/*
 * Checks which taps a round image accepts and how its mesh is put together. The hit tests place
 * the circle over a full-screen button and count clicks on both, so a tap that passes through the
 * circle is noticed as well as one it takes. Shape settings are changed on the live component and
 * take effect with the next frame. The mesh test calls the builder directly and compares vertex
 * and triangle counts.
 */
#include <gtest/gtest.h>

#include "client/ui/CircleImage.h"
#include "client/ui/detail/CircleMesh.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "tests/support/TestHost.h"

namespace tindra {
namespace {

// A 200 × 200 circle in the middle of the screen over a full-screen button that catches what passes.
struct CircleFixture {
    engine::testing::TestHost host;
    // Initialised from host, so host has to stay declared above it: members are built in the order
    // of their declaration.
    engine::GameObject& canvas = host.CreateCanvas("Canvas").Owner();
    int behindClicks = 0;
    int circleClicks = 0;
    // The handlers count through this fixture, so the subscriptions are members declared after the
    // counters and end before them.
    engine::Subscription behindSubscription;
    engine::Subscription circleSubscription;
    CircleImage* circle = nullptr;
    engine::Vector2 centre{360.0f, 640.0f};

    explicit CircleFixture(bool withPicture = true) {
        // Created before the circle so that it lies underneath. Anchors from 0 to 1 with no extra
        // size stretch it over the whole canvas.
        engine::GameObject& behind = canvas.CreateChild("behind");
        behind.Transform().SetAnchorMin({0.0f, 0.0f});
        behind.Transform().SetAnchorMax({1.0f, 1.0f});
        behind.Transform().SetSizeDelta({0.0f, 0.0f});
        behind.AddComponent<engine::Image>();
        behindSubscription =
            behind.AddComponent<engine::Button>().OnClick().Subscribe([this] { ++behindClicks; });

        engine::GameObject& object = canvas.CreateChild("circle");
        object.Transform().SetSizeDelta({200.0f, 200.0f});
        circle = &object.AddComponent<CircleImage>();
        if (withPicture)
            circle->SetSprite(
                engine::Sprite::FromTexture(engine::Texture::Create(4, 4, {255, 255, 255, 255})));
        circleSubscription =
            object.AddComponent<engine::Button>().OnClick().Subscribe([this] { ++circleClicks; });
    }

    // Draws a frame with the current shape, then taps at centre + offset: true when the circle took it.
    bool Hits(engine::Vector2 offset) {
        host.Step();
        int before = circleClicks;
        int behindBefore = behindClicks;
        host.ClickAt(centre + offset);
        // Exactly one of the two counters may move. A sum of 0 means the tap was lost, 2 that both
        // buttons took it.
        EXPECT_EQ(circleClicks - before + behindClicks - behindBefore, 1) << "the tap went nowhere";
        return circleClicks > before;
    }
};

TEST(CircleImage, AHalfDiscIsNotClosedAndItsMissingHalfDoesNotHit) {
    CircleFixture fixture;
    fixture.circle->fillPercent = 0.5f;

    EXPECT_TRUE(fixture.Hits({0.0f, 50.0f}));
    EXPECT_TRUE(fixture.Hits({40.0f, 30.0f}));
    EXPECT_FALSE(fixture.Hits({0.0f, -50.0f}));
    EXPECT_FALSE(fixture.Hits({-60.0f, -10.0f}));
    // Ten points lie on the arc, with the centre not among them. A filled shape has no inner edge,
    // so that list stays empty.
    EXPECT_EQ(fixture.circle->outterVertices().size(), 10u);
    EXPECT_TRUE(fixture.circle->innerVertices().empty());
}

TEST(CircleImage, ARingsHoleDoesNotHitButItsBandDoes) {
    CircleFixture fixture;
    fixture.circle->fill = false;
    fixture.circle->thickness = 30.0f;

    // With a radius of 100 and a thickness of 30 the band runs from 70 to 100. The offset (40,
    // -20) is about 45 from the centre and falls in the hole, (85, 5) is about 85 and hits.
    EXPECT_FALSE(fixture.Hits({0.0f, 0.0f}));
    EXPECT_FALSE(fixture.Hits({40.0f, -20.0f}));
    EXPECT_TRUE(fixture.Hits({85.0f, 5.0f}));
    EXPECT_TRUE(fixture.Hits({-5.0f, -88.0f}));
    EXPECT_FALSE(fixture.Hits({95.0f, 95.0f})) << "outside the ring but inside the rectangle";
}

TEST(CircleImage, AFullDiscHitsOnlyInsideTheCircle) {
    CircleFixture disc;
    EXPECT_TRUE(disc.Hits({-70.0f, 60.0f}));
    // (90, 90) is inside the 200 × 200 rectangle but about 127 from the centre, beyond the radius
    // of 100.
    EXPECT_FALSE(disc.Hits({90.0f, 90.0f}));
}

TEST(CircleImage, WithoutAPictureTheWholeRectangleHits) {
    CircleFixture plain(false);
    plain.circle->fillPercent = 0.5f;
    // Without a sprite the half fill has no say in the hit test: a lower corner counts, and only a
    // point beyond the 100 units to the side misses.
    EXPECT_TRUE(plain.Hits({90.0f, -90.0f}));
    EXPECT_FALSE(plain.Hits({120.0f, 0.0f}));
}

TEST(CircleImage, ThicknessIsKeptWithinHalfTheWidth) {
    CircleFixture fixture;
    fixture.circle->fill = false;
    fixture.circle->thickness = 500.0f;
    fixture.host.Step();
    // The limit is written back into the public field during the frame, so it can be read only
    // after a step. Half of the 200 width is 100, and negative values end at 0.
    EXPECT_FLOAT_EQ(fixture.circle->thickness, 100.0f);
    fixture.circle->thickness = -3.0f;
    fixture.host.Step();
    EXPECT_FLOAT_EQ(fixture.circle->thickness, 0.0f);
}

TEST(CircleMesh, ClosesTheShapeOnlyAtAFullCircleAndDrawsNothingWithoutSegments) {
    struct Case {
        bool fill;
        float fillPercent;
        int segements;
        std::size_t vertices;
        std::size_t triangles;
    };
    // A full disc of 20 segments has 20 rim points plus the centre, and 20 triangles. At 0.5 there
    // are 10 points and the centre but 9 triangles, as the last point is not joined to the first.
    // At 0.999 the count drops to 19 points and 18 triangles. A ring has two points per step and
    // two triangles per gap.
    for (Case c : {Case{true, 1.0f, 20, 21, 20}, Case{true, 0.5f, 20, 11, 9}, Case{true, 0.999f, 20, 20, 18},
                   Case{false, 1.0f, 20, 40, 40}, Case{false, 0.5f, 20, 20, 18}, Case{true, 1.0f, 0, 0, 0},
                   Case{false, 0.0f, 20, 0, 0}, Case{true, 3.0f, 8, 9, 7}}) {
        SCOPED_TRACE(::testing::Message()
                     << "fill " << c.fill << ", percent " << c.fillPercent << ", segments " << c.segements);
        detail::CircleShape shape;
        shape.fill = c.fill;
        shape.fillPercent = c.fillPercent;
        shape.segements = c.segements;
        shape.rect = {-100.0f, -100.0f, 200.0f, 200.0f};
        engine::MeshData mesh;
        std::vector<engine::Vector2> inner, outer;
        detail::BuildCircleMesh(shape, mesh, inner, outer);
        EXPECT_EQ(mesh.vertices.size(), c.vertices);
        EXPECT_EQ(mesh.indices.size(), c.triangles * 3);
        for (std::uint32_t index : mesh.indices) ASSERT_LT(index, mesh.vertices.size());
    }
}

}  // namespace
}  // namespace tindra
