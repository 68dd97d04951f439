/*
 * Checks how image components turn sprites, textures, fill settings and alpha into sizes and drawn
 * vertices. Size checks read the transform straight after SetNativeSize, while drawing checks must
 * step the host first and then look at the canvas renderer's last frame. The sprites are plain
 * white and made in memory, so only their dimensions, border and pixels per unit matter.
 */
#include <gtest/gtest.h>

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RawImage.h"
#include "tests/engine/ui/UiTestSupport.h"
#include "tests/support/TestHost.h"

namespace engine {
namespace {

using testing::PlaceAt;
using testing::TestHost;

// The density set here is weighed against the canvas's reference pixels per unit to give a size in
// UI units.
std::shared_ptr<Sprite> MakeSprite(int width, int height, float pixelsPerUnit) {
    auto sprite = Sprite::FromTexture(Texture::Create(width, height, {255, 255, 255, 255}), "test");
    sprite->pixelsPerUnit = pixelsPerUnit;
    return sprite;
}

TEST(Graphics, NativeSizeAndPreferredSizeFollowTheSpritesPixelsPerUnit) {
    TestHost host;
    Canvas& canvas = host.CreateCanvas("Canvas");
    Image& image = canvas.Owner().CreateChild("icon").AddComponent<Image>();
    image.SetSprite(MakeSprite(120, 80, 200.0f));  // two sprite pixels per UI unit
    image.SetNativeSize();
    // With the canvas reference at 100, 120 pixels give 120 / 200 * 100 = 60 units and 80 give 40.
    EXPECT_EQ(image.Transform().SizeDelta(), Vector2(60, 40));
    EXPECT_FLOAT_EQ(LayoutUtility::GetSizes(image.Owner(), 0, {}).preferred, 60.0f);
    canvas.Owner().GetComponent<CanvasScaler>()->SetReferencePixelsPerUnit(200.0f);
    // The reference now equals the sprite's own density, so one pixel becomes one unit once the
    // size is computed again.
    image.SetNativeSize();
    EXPECT_EQ(image.Transform().SizeDelta(), Vector2(120, 80));

    RawImage& raw = canvas.Owner().CreateChild("photo").AddComponent<RawImage>();
    raw.SetTexture(Texture::Create(64, 32));
    raw.SetUvRect({0, 0, 0.5f, 1});
    raw.SetNativeSize();
    // Only the part of the texture inside the UV rectangle counts: 64 * 0.5 = 32 wide and 32 * 1 =
    // 32 high.
    EXPECT_EQ(raw.Transform().SizeDelta(), Vector2(32, 32));
}

TEST(Graphics, FadeTweensDriveGroupsAndGraphicsAndGroupAlphaMultipliesIntoTheDrawnColour) {
    TestHost host;
    GameObject& canvas = host.CreateCanvas("Canvas").Owner();
    GameObject& panel = canvas.CreateChild("panel");
    PlaceAt(panel, {0, 0}, {100, 100});
    CanvasGroup& group = panel.AddComponent<CanvasGroup>();
    Image& image = panel.CreateChild("image").AddComponent<Image>();
    image.SetColor({1, 0, 0, 0.8f});
    host.Step();
    Tweens::Fade(Handle<CanvasGroup>(group), 0.5f, 0.1);
    Tweens::Fade(Handle<Image>(image), 0.4f, 0.1);
    // Twelve frames have to outlast the 0.1 tweens, because the checks below expect the end
    // values.
    host.Step(12);
    EXPECT_FLOAT_EQ(group.Alpha(), 0.5f);
    EXPECT_FLOAT_EQ(image.Alpha(), 0.4f);
    const DrawList& frame = host.canvasRenderer.LastFrame();
    // The panel has a group but no graphic of its own, so the image gives the only command.
    ASSERT_EQ(frame.commands.size(), 1u);
    // Group alpha times image alpha is 0.5 * 0.4 = 0.2. The image's starting alpha of 0.8 has been
    // replaced by the fade and plays no part.
    for (const Vertex& vertex : frame.commands[0].vertices) EXPECT_FLOAT_EQ(vertex.color.a, 0.2f);

    group.SetAlpha(0.0f);
    host.Step();
    EXPECT_TRUE(host.canvasRenderer.LastFrame().commands.empty());  // nothing drawn at all
}

TEST(Graphics, SlicedAndFilledImagesBuildTheirMeshesInsideTheRectangle) {
    TestHost host;
    GameObject& canvas = host.CreateCanvas("Canvas").Owner();
    auto sprite = MakeSprite(64, 64, 100.0f);
    // The sprite's density matches the canvas reference, so 16 border pixels stay 16 units on
    // screen.
    sprite->border = {16, 16, 16, 16};
    Image& sliced = canvas.CreateChild("sliced").AddComponent<Image>();
    PlaceAt(sliced.Owner(), {0, 0}, {200, 100});
    sliced.SetSprite(sprite);
    sliced.SetType(Image::Type::Sliced);
    sliced.SetFillCenter(false);
    host.Step();
    const auto& command = host.canvasRenderer.LastFrame().commands.at(0);
    EXPECT_EQ(command.indices.size(), 8u * 6u);  // nine pieces without the centre
    for (const Vertex& v : command.vertices) {
        EXPECT_GE(v.position.x, 0.0f);
        EXPECT_LE(v.position.x, 200.0f);
        // Corners keep their 16-unit size: every x is an edge or 16 in from one.
        EXPECT_TRUE(v.position.x == 0 || v.position.x == 16 || v.position.x == 184 || v.position.x == 200);
    }

    sliced.SetType(Image::Type::Filled);
    sliced.SetFillMethod(Image::FillMethod::Horizontal);
    sliced.SetFillOrigin(1);
    sliced.SetFillAmount(0.25f);
    host.Step();
    // Starts above any real position, so the first vertex replaces it.
    float minX = 1e9f;
    for (const Vertex& v : host.canvasRenderer.LastFrame().commands.at(0).vertices)
        minX = std::min(minX, v.position.x);
    // A quarter of 200 is 50, and origin 1 fills from the right, so the mesh spans 150 to 200.
    EXPECT_FLOAT_EQ(minX, 150.0f);  // the right quarter, filled from the right

    sliced.SetFillAmount(0.0f);
    host.Step();
    // An empty fill must give no command at all, not a command without vertices.
    EXPECT_TRUE(host.canvasRenderer.LastFrame().commands.empty());
}

}  // namespace
}  // namespace engine
