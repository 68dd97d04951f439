/*
 * Checks that redrawing only the changed areas of the screen gives the same picture as redrawing
 * all of it. A Scene is built twice from the same code and put through the same scripted changes,
 * once with full redraw and once without, and the frames are compared pixel by pixel. The other
 * tests use the renderer's counters to check that idle frames cost nothing, that a small change
 * stays small, and that drawing on demand waits for a read.
 */
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTestSupport.h"
#include "tests/support/TestHost.h"

namespace engine {
namespace {

using testing::PlaceAt;
using testing::Stretch;
using testing::TestHost;

// Makes a texture in which neighbouring texels differ, so a picture shifted or sampled wrongly
// shows up. Alpha runs from 128 up, which lets whatever lies behind shine through and makes stale
// pixels underneath visible.
std::shared_ptr<Texture> Gradient(int width, int height) {
    auto texture = Texture::Create(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The casts keep the low eight bits: in a texture 47 high, row 46 gives 322, stored as
            // 66.
            texture->At(x, y) = {static_cast<std::uint8_t>(x * 255 / width), static_cast<std::uint8_t>(y * 7),
                                 static_cast<std::uint8_t>((x ^ y) & 0xFF),
                                 static_cast<std::uint8_t>(128 + x % 128)};
        }
    }
    return texture;
}

// A screen with one of each thing whose change must show: a scaled picture behind everything, a 9-sliced
// one, a fading one, a moving one, a masked group, a rotated one, a text, and a texture rewritten in place.
struct Scene {
    // Shared with the RawImage, so Change can rewrite texels in place without assigning a new
    // texture.
    std::shared_ptr<Texture> painted = Gradient(40, 30);
    GameObject* moving = nullptr;
    Image* fading = nullptr;
    Image* sliced = nullptr;
    Text* label = nullptr;
    CanvasGroup* group = nullptr;
    GameObject* masked = nullptr;
    GameObject* rotated = nullptr;
    GameObject* first = nullptr;

    // Child order is draw order: background, panel, fade, moving, mask, rotated, label, with
    // indices 0 to 6. The last case of Change relies on these positions. The members point into
    // the host's scene, so a Scene is of use only while that host lives.
    explicit Scene(TestHost& host) {
        GameObject& canvas = host.CreateCanvas("Canvas").Owner();
        GameObject& background = canvas.CreateChild("background");
        Stretch(background);
        background.AddComponent<Image>().SetSprite(Sprite::FromTexture(Gradient(33, 47)));
        auto atlas = Sprite::FromTexture(Gradient(24, 24));
        // Copied before the border is set, because the fading image uses the same atlas sprite
        // without one.
        auto slicedSprite = std::make_shared<Sprite>(*atlas);
        slicedSprite->border = {6, 6, 6, 6};
        GameObject& panel = canvas.CreateChild("panel");
        // Fractional position and size put the edges between pixels, where a changed area rounded
        // too tightly would leave a seam.
        PlaceAt(panel, {40.3f, 500.6f}, {300.5f, 170.2f});
        sliced = &panel.AddComponent<Image>();
        sliced->SetSprite(slicedSprite);
        sliced->SetType(Image::Type::Sliced);
        first = &panel;
        GameObject& fade = canvas.CreateChild("fade");
        PlaceAt(fade, {400, 900}, {200, 120});
        fading = &fade.AddComponent<Image>();
        fading->SetSprite(atlas);
        moving = &canvas.CreateChild("moving");
        PlaceAt(*moving, {10, 10}, {64, 48});
        moving->AddComponent<Image>().SetColor({0.2f, 0.9f, 0.3f, 0.7f});
        GameObject& mask = canvas.CreateChild("mask");
        PlaceAt(mask, {100, 200}, {200, 150});
        mask.AddComponent<RectMask2D>();
        group = &mask.AddComponent<CanvasGroup>();
        masked = &mask.CreateChild("inside");
        // Starts left of and below the mask's corner, so part of the picture is clipped from the
        // outset.
        PlaceAt(*masked, {-30, -20}, {150, 120});
        masked->AddComponent<RawImage>().SetTexture(painted);
        rotated = &canvas.CreateChild("rotated");
        PlaceAt(*rotated, {450, 300}, {120, 80});
        rotated->AddComponent<Image>().SetColor({0.9f, 0.4f, 0.1f, 1});
        GameObject& text = canvas.CreateChild("label");
        PlaceAt(text, {380, 700}, {320, 60});
        label = &text.AddComponent<Text>();
        label->SetFontSize(30);
        label->SetText("00:10");
    }

    // One change per frame, each kind in turn; every fourth frame changes nothing.
    void Change(int frame) {
        switch (frame % 9) {
            case 0:
                moving->Transform().SetAnchoredPosition({10.0f + frame * 13.7f, 10.0f + frame * 5.3f});
                break;
            case 1:
                fading->SetColor({1, 1, 1, 1.0f - 0.04f * static_cast<float>(frame)});
                break;
            case 2:
                // Gives one or two digits, "00:8" at frame 2 and "00:10" at frame 20, so the
                // label's width changes and the old glyphs have to be cleared.
                label->SetText("00:" + std::to_string(10 - frame % 10));
                break;
            case 3:
                masked->Transform().SetAnchoredPosition({-30.0f + frame * 4.0f, -20.0f + frame * 2.5f});
                break;
            case 4:
                // A turn without any change, at frames 4, 13, 22 and so on: the previous picture
                // has to stand as it is.
                break;
            case 5:
                painted->At(frame % 40, frame % 30) = {255, 0, 255, 255};
                // Writing a texel changes no property of the graphic; this call is what announces
                // the new contents.
                painted->MarkChanged();
                break;
            case 6:
                // Turned by 11 degrees per frame number, 66 at frame 6, so both the old and the
                // new slanted outline need redrawing.
                rotated->Transform().SetLocalRotationZ(static_cast<float>(frame) * 11.0f);
                break;
            case 7:
                group->SetAlpha(frame % 2 == 0 ? 0.5f : 0.8f);
                break;
            case 8:
                // Index 6 puts the panel on top of everything, index 1 just above the background.
                // Visibility changes in the same frame: the moving image is hidden at frame 8 and
                // returns at frame 17, so its move at frame 9 happens unseen.
                first->SetSiblingIndex(frame % 2 == 0 ? 6 : 1);
                moving->SetActive(frame % 4 != 0);
                break;
        }
    }
};

// Plays the script on a host of its own and returns the pixels of each frame. Both runs start from
// the same state, so fullRedraw is the only difference between them. The pixel count is written
// only if a pointer is given.
std::vector<std::vector<Rgba8>> RenderSequence(bool fullRedraw, int frames, std::uint64_t* drawnPixels) {
    TestHost host({360, 640, RendererKind::Software});
    host.canvasRenderer.SetFullRedraw(fullRedraw);
    host.canvasRenderer.SetDrawOnDemand(true);
    Scene scene(host);
    std::vector<std::vector<Rgba8>> shots;
    for (int frame = 0; frame < frames; ++frame) {
        scene.Change(frame);
        host.Step();
        // Drawing is on demand, so this read is what makes the frame's drawing happen; without it
        // several changes would merge into one.
        auto pixels = host.renderer->ReadPixels();
        shots.push_back(std::move(pixels));
    }
    if (drawnPixels) *drawnPixels = host.canvasRenderer.RedrawnPixels();
    return shots;
}

TEST(DamageRedraw, EveryFrameOfAScriptedSequenceMatchesAFullRedrawPixelForPixel) {
    // Five full rounds of the nine kinds of change.
    constexpr int kFrames = 45;
    std::uint64_t damaged = 0, full = 0;
    auto expected = RenderSequence(true, kFrames, &full);
    auto actual = RenderSequence(false, kFrames, &damaged);
    ASSERT_EQ(expected.size(), actual.size());
    for (int frame = 0; frame < kFrames; ++frame) {
        ASSERT_EQ(expected[frame].size(), actual[frame].size());
        int differing = 0, firstAt = -1;
        for (std::size_t i = 0; i < expected[frame].size(); ++i) {
            if (expected[frame][i] == actual[frame][i]) continue;
            // Remembers only the first differing pixel. Divided by the width of 360 it gives the
            // place: index 725 is x 5 in row 2.
            if (differing++ == 0) firstAt = static_cast<int>(i);
        }
        EXPECT_EQ(differing, 0) << "frame " << frame << " (change " << frame % 9 << "), first at x "
                                << firstAt % 360 << " row " << firstAt / 360;
    }
    // Pixel equality alone would also pass if both runs redrew everything; this requires the
    // partial run to draw less than a quarter as much.
    EXPECT_LT(damaged * 4, full) << "the damaged redraw should touch far fewer pixels";
}

TEST(DamageRedraw, AFrameWithNothingChangedDrawsNothingAndASmallChangeRedrawsLittle) {
    TestHost host({360, 640, RendererKind::Software});
    Scene scene(host);
    host.Step();
    // Gets the first full drawing out of the way, so the counters read next are a baseline.
    host.renderer->ReadPixels();
    const std::uint64_t draws = host.canvasRenderer.Draws();
    const std::uint64_t pixels = host.canvasRenderer.RedrawnPixels();
    host.Step(5);
    host.renderer->ReadPixels();
    EXPECT_EQ(host.canvasRenderer.Draws(), draws);
    EXPECT_EQ(host.canvasRenderer.RedrawnPixels(), pixels);

    scene.label->SetText("00:09");
    host.Step();
    host.renderer->ReadPixels();
    EXPECT_EQ(host.canvasRenderer.Draws(), draws + 1);
    const std::uint64_t redrawn = host.canvasRenderer.RedrawnPixels() - pixels;
    EXPECT_GT(redrawn, 0u);
    // The bound is 11520 pixels. The label's 320 × 60 box at half scale is 160 × 30 = 4800, which
    // leaves room for some margin but not for a redraw of the whole screen.
    EXPECT_LT(redrawn, 360u * 640u / 20u) << "a changed label redraws about its own box";
}

TEST(DamageRedraw, DrawnOnDemandAFrameWaitsUntilItsPixelsAreRead) {
    TestHost host({360, 640, RendererKind::Software});
    host.canvasRenderer.SetDrawOnDemand(true);
    Scene scene(host);
    host.Step(3);
    // Three frames have passed, but nobody has asked for pixels, so nothing is drawn yet.
    EXPECT_EQ(host.canvasRenderer.Draws(), 0u);
    host.renderer->ReadPixels();
    EXPECT_EQ(host.canvasRenderer.Draws(), 1u);
    scene.label->SetText("00:07");
    host.Step(3);
    // The new text is pending and the count stands still until PixelAt reads; the three frames
    // then cost a single draw.
    EXPECT_EQ(host.canvasRenderer.Draws(), 1u);
    EXPECT_NE(host.PixelAt({0, 0}), Rgba8{}) << "a read draws what is pending";
    EXPECT_EQ(host.canvasRenderer.Draws(), 2u);
}

}  // namespace
}  // namespace engine
