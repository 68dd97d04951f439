/*
 * Renders small canvases in software and compares single pixels with pure colours. The first test
 * covers draw order between canvases and within one; the others call RenderSubtree, which draws
 * one object and its children into a texture without a frame step. Solid opaque fills make each
 * pixel name the graphic on top.
 */
#include <gtest/gtest.h>

#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/Image.h"
#include "tests/engine/ui/UiTestSupport.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestHost.h"

namespace engine {
namespace {

using testing::PlaceAt;
using testing::Stretch;
using testing::TestHost;

constexpr Rgba8 kRed{255, 0, 0, 255};
constexpr Rgba8 kGreen{0, 255, 0, 255};
constexpr Rgba8 kBlue{0, 0, 255, 255};

// Adds a child that fills its parent with one colour. Children added later draw on top, so the
// order of calls matters; callers resize the node through the returned image's Owner().
Image& Fill(GameObject& parent, const char* name, Color color) {
    GameObject& node = parent.CreateChild(name);
    Stretch(node);
    Image& image = node.AddComponent<Image>();
    image.SetColor(color);
    return image;
}

TEST(CanvasRenderer, CanvasesDrawInSortingOrderAndGraphicsInHierarchyOrder) {
    TestHost host({720, 1280, RendererKind::Software});
    Canvas& front = host.CreateCanvas("Front", 1);
    Canvas& back = host.CreateCanvas("Back", 0);
    // On a stretched node a negative size delta shrinks it: 400 off width and height leaves 320 ×
    // 880 in the middle, so (360, 640) is red and (150, 150) is left to the back canvas.
    Fill(front.Owner(), "red", {1, 0, 0, 1}).Owner().Transform().SetSizeDelta({-400, -400});
    Fill(back.Owner(), "green", {0, 1, 0, 1});
    Image& later = Fill(back.Owner(), "blue", {0, 0, 1, 1});
    PlaceAt(later.Owner(), {0, 0}, {100, 100});
    host.Step();
    EXPECT_EQ(host.PixelAt({360, 640}), kRed);
    EXPECT_EQ(host.PixelAt({150, 150}), kGreen);
    EXPECT_EQ(host.PixelAt({50, 50}), kBlue);

    // Now below the back canvas's 0, so green covers the centre.
    front.SetSortingOrder(-1);
    host.Step();
    EXPECT_EQ(host.PixelAt({360, 640}), kGreen);
}

TEST(CanvasRenderer, RenderSubtreeDrawsAnInactiveSubtreeIntoATargetIgnoringTheGroupsAboveIt) {
    TestHost host({720, 1280, RendererKind::Software});
    GameObject& hiddenParent = GameObject::Create("hidden");
    Stretch(hiddenParent);
    // Alpha 0 here would hide the whole subtree if groups above the drawn root counted.
    hiddenParent.AddComponent<CanvasGroup>().SetAlpha(0.0f);
    GameObject& camera = hiddenParent.CreateChild("coverCamera");
    camera.Transform().SetSizeDelta({200, 100});  // centred on the screen
    Fill(camera, "cover", {1, 0, 0, 1});
    Image& mark = Fill(camera, "mark", {0, 0, 1, 1});
    PlaceAt(mark.Owner(), {0, 0}, {40, 100});
    camera.SetActive(false);

    auto target = Texture::Create(200, 100);
    ASSERT_TRUE(RenderSubtree(camera, *target));
    EXPECT_EQ(target->At(150, 50), kRed);
    EXPECT_EQ(target->At(10, 50), kBlue);
    EXPECT_EQ(target->At(199, 0), kRed);  // the subtree fills the target exactly

    auto offset = Texture::Create(200, 100);
    // Centred on 720 × 1280, the 200 × 100 subtree spans x 260 to 460 and y 590 to 690. A target
    // starting at x 360 sees only its last 100 columns, which land in columns 0 to 99.
    ASSERT_TRUE(RenderSubtree(camera, *offset, {Color::Clear(), Vector2{360, 590}}));
    EXPECT_EQ(offset->At(50, 50), kRed);  // the right half of the cover lands on the left
    EXPECT_EQ(offset->At(150, 50).a, 0);  // and the rest stays clear
}

TEST(CanvasRenderer, RenderSubtreeWithoutARendererFailsWithAnError) {
    TestHost host;
    host.canvasRenderer.SetRenderer(nullptr);
    GameObject& camera = GameObject::Create("coverCamera");
    auto target = Texture::Create(4, 4);
    testing::LogCapture logs;
    EXPECT_FALSE(RenderSubtree(camera, *target));
    // The error has to name the object that could not be drawn.
    EXPECT_EQ(logs.Count(LogType::Error, "coverCamera"), 1);
}

}  // namespace
}  // namespace engine
