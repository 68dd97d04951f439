/*
 * Draws small scenes and compares the pixels, so that placement, blending, sampling, clipping and
 * caching are pinned by numbers. A frame runs through BeginFrame, Draw and EndFrame, and
 * ReadPixels then gives the result. Quads are placed in UI space with y upwards, while pixels come
 * back top row first, so in a frame 48 high the UI row y is read at row 47 - y. Where pixels alone
 * can't tell how the renderer got there, its counters of copied bytes, uploaded bytes and cached
 * textures are checked too.
 */
#include <gtest/gtest.h>

#include "engine/render/BrushMaterial.h"
#include "engine/render/ImageFile.h"
#include "engine/render/SoftwareRenderer.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

using testing::AddRect;
using testing::PixelAt;

constexpr Rgba8 kRed{255, 0, 0, 255};
constexpr Rgba8 kBlue{0, 0, 255, 255};
constexpr Rgba8 kBlack{0, 0, 0, 255};

// Uses EXPECT because ASSERT returns without a value, which does not compile in a function that
// returns a pointer.
std::unique_ptr<SoftwareRenderer> MakeRenderer(int width = 64, int height = 48) {
    auto renderer = SoftwareRenderer::Create(width, height);
    EXPECT_NE(renderer, nullptr);
    return renderer;
}

TEST(SoftwareRenderer, AQuadAtTheBottomOfUiSpaceLandsInTheBottomRowsOfTheFrame) {
    auto renderer = MakeRenderer();
    renderer->BeginFrame(64, 48, Color::Black());
    DrawList list;
    AddRect(list, {8, 0, 16, 10}, Color{1, 0, 0, 1});  // bottom-left corner, 10 rows tall
    renderer->Draw(list);
    renderer->EndFrame();
    auto pixels = renderer->ReadPixels();
    ASSERT_EQ(pixels.size(), 64u * 48u);
    // The quad spans x 8 to 24 and y 0 to 10 with the far edges left out, so its last column is 23
    // and its top row is 47 - 9 = 38.
    EXPECT_EQ(PixelAt(pixels, 64, 8, 47), kRed);     // bottom row, left edge of the quad
    EXPECT_EQ(PixelAt(pixels, 64, 23, 38), kRed);    // top-right pixel of the quad
    EXPECT_EQ(PixelAt(pixels, 64, 23, 37), kBlack);  // just above it
    EXPECT_EQ(PixelAt(pixels, 64, 24, 47), kBlack);  // just right of it
    EXPECT_EQ(PixelAt(pixels, 64, 8, 0), kBlack);    // the top of the frame stays clear
}

TEST(SoftwareRenderer, TranslucentColourBlendsOverWhatIsBelow) {
    auto renderer = MakeRenderer();
    renderer->BeginFrame(64, 48, Color::Black());
    DrawList list;
    AddRect(list, {0, 0, 64, 48}, Color{1, 1, 1, 0.5f});
    renderer->Draw(list);
    renderer->EndFrame();
    // Index 100 is column 36 of row 1, inside the quad that fills the frame. Half-opaque white
    // over black gives about 255 * 0.5 = 127.5, and the tolerance leaves room for rounding.
    Rgba8 pixel = renderer->ReadPixels()[100];
    EXPECT_NEAR(pixel.r, 128, 2);
    EXPECT_NEAR(pixel.g, 128, 2);
}

TEST(SoftwareRenderer, ATexturedQuadShowsTheTextureUprightAndTinted) {
    // Top half red, bottom half blue; drawn at 4x so linear filtering leaves the quadrant centres exact.
    auto texture = Texture::Create(4, 4, kBlue);
    // Row 0 is the top of a texture, so rows 0 and 1 are its upper half.
    for (int x = 0; x < 4; ++x) texture->At(x, 0) = texture->At(x, 1) = kRed;
    auto renderer = MakeRenderer();
    renderer->BeginFrame(64, 48, Color::Black());
    DrawList list;
    AddRect(list, {16, 8, 16, 16}, Color::White(), texture);
    AddRect(list, {40, 8, 16, 16}, Color{0, 1, 1, 1}, texture);  // tint removes red
    renderer->Draw(list);
    renderer->EndFrame();
    auto pixels = renderer->ReadPixels();
    // UI y 8..24 is rows 24..40 from the top.
    EXPECT_EQ(PixelAt(pixels, 64, 24, 27), kRed);
    // Row 37 is 13 rows into the quad, and 13.5 / 4 is about 3.4 texels down, where linear
    // filtering mixes only texel rows 2 and 3, both blue. Row 27 in the same way mixes only the
    // red rows 0 and 1.
    EXPECT_EQ(PixelAt(pixels, 64, 24, 37), kBlue);
    EXPECT_EQ(PixelAt(pixels, 64, 48, 27), kBlack);
    EXPECT_EQ(PixelAt(pixels, 64, 48, 37), kBlue);
}

TEST(SoftwareRenderer, EachChannelKeepsItsValueWhetherThePictureIsDrawnAsIsScaledOrTinted) {
    // Channels of unequal values, so a red/blue swap or a lost alpha in any texture format shows.
    constexpr Rgba8 kWarm{200, 100, 30, 255};
    constexpr Rgba8 kCool{20, 140, 230, 255};
    auto texture = Texture::Create(2, 1, kWarm);
    texture->At(1, 0) = kCool;
    auto renderer = MakeRenderer();
    renderer->BeginFrame(64, 48, Color::Black());
    DrawList list;
    AddRect(list, {0, 40, 2, 1}, Color::White(), texture);         // as is: row 7
    AddRect(list, {0, 0, 16, 8}, Color::White(), texture);         // scaled 8x: rows 40..47
    AddRect(list, {32, 0, 16, 8}, Color{1, 0.5f, 1, 1}, texture);  // tinted, scaled
    AddRect(list, {4, 40, 2, 1}, Color{1, 1, 1, 0.5f}, texture);   // translucent over black
    renderer->Draw(list);
    renderer->EndFrame();
    auto pixels = renderer->ReadPixels();
    EXPECT_EQ(PixelAt(pixels, 64, 0, 7), kWarm);
    EXPECT_EQ(PixelAt(pixels, 64, 1, 7), kCool);
    // At 8x the two texel centres fall at x 4 and x 12, and filtering mixes the colours only
    // between them. Columns 1 and 14 lie outside that stretch, so they can be compared exactly.
    EXPECT_EQ(PixelAt(pixels, 64, 1, 44), kWarm);   // left quarter of the scaled copy is all texel 0
    EXPECT_EQ(PixelAt(pixels, 64, 14, 44), kCool);  // right quarter all texel 1
    // The tinted copy starts at column 32, so 33 and 46 are its columns 1 and 14. The tint halves
    // green alone: 100 becomes 50 and 140 becomes 70.
    EXPECT_EQ(PixelAt(pixels, 64, 33, 44), (Rgba8{200, 50, 30, 255}));
    EXPECT_EQ(PixelAt(pixels, 64, 46, 44), (Rgba8{20, 70, 230, 255}));
    const Rgba8 half = PixelAt(pixels, 64, 4, 7);
    // Texel 0 at half alpha over black: 200, 100 and 30 halve to 100, 50 and 15, give or take 1
    // for rounding.
    EXPECT_NEAR(half.r, 100, 1);
    EXPECT_NEAR(half.g, 50, 1);
    EXPECT_NEAR(half.b, 15, 1);
}

TEST(SoftwareRenderer, APictureTurnedAQuarterOnAnAxisAlignedQuadIsDrawnTurned) {
    // Top half red, bottom half blue. Axis-aligned quads are snapped and blitted as rectangles; a blit
    // ignores the turn, so a quarter-turned picture (the wheel's slots at +-90 degrees) must not take it.
    auto texture = Texture::Create(4, 4, kBlue);
    for (int x = 0; x < 4; ++x) texture->At(x, 0) = texture->At(x, 1) = kRed;
    const Vector2 bl{16, 8}, br{32, 8}, tr{32, 24}, tl{16, 24};  // frame columns 16..32, rows 24..40
    struct Case {
        const char* turn;
        Vector2 corners[4];  // where the picture's bottom-left, bottom-right, top-right, top-left go
        Rgba8 topLeft, topRight, bottomLeft, bottomRight;
    };
    // In "a quarter left" the picture's top-left goes to bl and its top-right to tl, so the red
    // top edge runs up the left side and both left samples are red.
    const Case cases[] = {
        {"upright", {bl, br, tr, tl}, kRed, kRed, kBlue, kBlue},
        {"a quarter left", {br, tr, tl, bl}, kRed, kBlue, kRed, kBlue},
        {"a quarter right", {tl, bl, br, tr}, kBlue, kRed, kBlue, kRed},
        {"half", {tr, tl, bl, br}, kBlue, kBlue, kRed, kRed},
    };
    for (const Case& c : cases) {
        auto renderer = MakeRenderer();
        renderer->BeginFrame(64, 48, Color::Black());
        DrawList list;
        // AddRect passes its corners in the upright order, so the turned cases have to call
        // AddQuad directly.
        list.AddQuad(texture, c.corners, Rect{0, 0, 1, 1}, Color::White());
        renderer->Draw(list);
        renderer->EndFrame();
        auto pixels = renderer->ReadPixels();
        // The samples lie 4 and 12 columns and 3 and 13 rows into the 16 x 16 square: one in each
        // quarter, clear of the line where the colours meet and are filtered.
        EXPECT_EQ(PixelAt(pixels, 64, 20, 27), c.topLeft) << c.turn;
        EXPECT_EQ(PixelAt(pixels, 64, 28, 27), c.topRight) << c.turn;
        EXPECT_EQ(PixelAt(pixels, 64, 20, 37), c.bottomLeft) << c.turn;
        EXPECT_EQ(PixelAt(pixels, 64, 28, 37), c.bottomRight) << c.turn;
    }
}

TEST(SoftwareRenderer, ARotatedQuadCoversItsDiamondAndNotItsBoundingBoxCorners) {
    auto renderer = MakeRenderer();
    renderer->BeginFrame(64, 48, Color::Black());
    DrawList list;
    const Vector2 diamond[4] = {{32, 4}, {52, 24}, {32, 44}, {12, 24}};
    list.AddQuad(nullptr, diamond, Rect{0, 0, 1, 1}, Color{1, 0, 0, 1});
    // Covers the same diamond in blue at zero alpha, so the centre staying red shows that an
    // invisible textured quad leaves what is below it alone.
    list.AddQuad(Texture::Create(1, 1, kBlue), diamond, Rect{0, 0, 1, 1}, Color{1, 1, 1, 0.0f});  // invisible
    renderer->Draw(list);
    renderer->EndFrame();
    auto pixels = renderer->ReadPixels();
    EXPECT_EQ(PixelAt(pixels, 64, 32, 24), kRed);
    EXPECT_EQ(PixelAt(pixels, 64, 32, 40), kRed);  // near the bottom tip (UI y 8)
    // The diamond holds the points whose horizontal and vertical distances from (32, 24) add up to
    // at most 20. This pixel is about 17.5 off in both, 35 in all, yet inside the bounding box, so
    // filling the box would show here.
    EXPECT_EQ(PixelAt(pixels, 64, 14, 6), kBlack);
    EXPECT_EQ(PixelAt(pixels, 64, 50, 42), kBlack);
}

TEST(SoftwareRenderer, ATintedPictureFadingOverFramesShowsEachFramesTint) {
    auto texture = Texture::Create(8, 8, Rgba8{255, 255, 255, 255});
    auto renderer = MakeRenderer();
    // The texture stays the same while the alpha falls, so a tinted copy kept from an earlier
    // frame would show as the wrong brightness.
    for (float alpha : {1.0f, 0.5f, 0.25f, 0.0f}) {
        renderer->BeginFrame(64, 48, Color::Black());
        DrawList list;
        AddRect(list, {0, 0, 64, 48}, Color{1, 0.5f, 0, alpha}, texture);
        renderer->Draw(list);
        renderer->EndFrame();
        Rgba8 pixel = renderer->ReadPixels()[200];
        EXPECT_NEAR(pixel.r, 255 * alpha, 2) << alpha;
        // The tint takes green to about 128 before alpha applies; at alpha 0.25 red is then near
        // 64 and green near 32.
        EXPECT_NEAR(pixel.g, 128 * alpha, 2) << alpha;
        EXPECT_EQ(pixel.b, 0) << alpha;
    }
}

TEST(SoftwareRenderer, AFadingSpriteOfABigPageCopiesOnlyItsOwnTexelsAFewDozenTimes) {
    auto page = Texture::Create(1024, 1024, Rgba8{90, 160, 220, 255});
    auto renderer = MakeRenderer();
    const Vector2 corners[4] = {{8, 8}, {40, 8}, {40, 40}, {8, 40}};
    // Texture coordinates are fractions of the page. The quad is 32 x 32 pixels as well, so texels
    // and pixels match one to one and the colour can be compared exactly at the end.
    const Rect sprite{64.0f / 1024, 128.0f / 1024, 32.0f / 1024, 32.0f / 1024};  // 32 x 32 texels
    for (int frame = 0; frame <= 255; ++frame) {
        renderer->BeginFrame(64, 48, Color::Black());
        DrawList list;
        list.AddQuad(page, corners, sprite, Color{1, 1, 1, static_cast<float>(frame) / 255.0f});
        renderer->Draw(list);
        renderer->EndFrame();
    }
    const std::size_t spriteBytes = 32 * 32 * 4;
    // The 256 alpha values in steps of 4 make 64 groups, so the limit is 64 * 4096 = 262144 bytes.
    // A copy in each frame would come to 1048576.
    EXPECT_LE(renderer->CopyBytes(), 64 * spriteBytes) << "one copy per alpha step of 4 at most";
    // An eighth of the page is 524288 bytes, so one full copy of its 4194304 would already break
    // this bound.
    EXPECT_LT(renderer->CopyBytes(), 1024u * 1024u * 4u / 8u) << "never a copy of the page";
    // The last frame had alpha 255 / 255 = 1, so the page's own colour must come back with no
    // rounding left from the fade.
    Rgba8 pixel = renderer->ReadPixels()[static_cast<std::size_t>(20) * 64 + 20];
    EXPECT_EQ(pixel, (Rgba8{90, 160, 220, 255}));
}

TEST(SoftwareRenderer, AClipRectangleCutsTheCommandToItsArea) {
    auto renderer = MakeRenderer();
    renderer->BeginFrame(64, 48, Color::Black());
    DrawList list;
    AddRect(list, {0, 0, 64, 48}, Color{1, 0, 0, 1}, nullptr, Rect{10, 20, 5, 4});
    // A clip of zero width differs from having no clip: if it were taken for none, this quad would
    // turn the whole frame blue.
    AddRect(list, {0, 0, 64, 48}, Color{0, 0, 1, 1}, nullptr, Rect{30, 0, 0, 10});  // empty clip: nothing
    renderer->Draw(list);
    renderer->EndFrame();
    auto pixels = renderer->ReadPixels();
    // Counting over the whole frame catches red that leaks anywhere outside the clip, which single
    // samples could miss.
    int red = 0;
    for (const Rgba8& pixel : pixels) red += pixel == kRed;
    EXPECT_EQ(red, 5 * 4);
    // UI rows 20..24 are frame rows 24..28.
    EXPECT_EQ(PixelAt(pixels, 64, 10, 27), kRed);
    // Row 28 is UI y 19, one row below the clip's lower edge at 20.
    EXPECT_EQ(PixelAt(pixels, 64, 10, 28), kBlack);
    EXPECT_EQ(PixelAt(pixels, 64, 30, 47), kBlack);
}

TEST(SoftwareRenderer, ATextureChangedAfterDrawingIsUploadedAgain) {
    auto texture = Texture::Create(2, 2, kRed);
    auto renderer = MakeRenderer();
    DrawList list;
    AddRect(list, {0, 0, 64, 48}, Color::White(), texture);
    renderer->BeginFrame(64, 48, Color::Black());
    renderer->Draw(list);
    renderer->EndFrame();
    EXPECT_EQ(renderer->ReadPixels()[0], kRed);

    std::ranges::fill(texture->Pixels(), kBlue);
    texture->MarkChanged();
    renderer->BeginFrame(64, 48, Color::Black());
    renderer->Draw(list);
    renderer->EndFrame();
    EXPECT_EQ(renderer->ReadPixels()[0], kBlue);
    // Both frames drew the same texture object, so the new upload must replace the old entry, not
    // add a second one.
    EXPECT_EQ(renderer->CachedTextureCount(), 1u);

    // The list and the local variable both hold the texture, so both must let go before it is
    // destroyed. A frame without any drawing is then enough to drop the cache entry.
    list.Clear();
    texture.reset();
    renderer->BeginFrame(64, 48, Color::Black());
    renderer->EndFrame();
    EXPECT_EQ(renderer->CachedTextureCount(), 0u);  // a destroyed texture is forgotten
}

TEST(SoftwareRenderer, ABrushStepUploadsOnlyItsFootprintAndEveryChangeStillShows) {
    auto cover = Texture::Create(64, 48, kRed);
    BrushMaterial brush;
    brush.SetMainTexture(cover);
    brush.SetFloat("_Range", 0.05f);  // radius 3.2 texels
    auto renderer = MakeRenderer();
    // Each call builds a new list around the same cover, so what carries over between draws is the
    // renderer's own copy of the texture.
    auto draw = [&] {
        renderer->BeginFrame(64, 48, Color::Black());
        DrawList list;
        AddRect(list, {0, 0, 64, 48}, Color::White(), cover);
        renderer->Draw(list);
        renderer->EndFrame();
        return renderer->ReadPixels();
    };
    draw();
    // Taken after the first draw, which has to upload the whole cover, so that the difference
    // measures the brush step alone.
    const std::uint64_t before = renderer->UploadedBytes();
    // Positions are fractions of the cover: 0.25 * 64 is column 16 and 0.5 * 48 is row 24.
    brush.SetVector("_Positions", {0.25f, 0.5f, 0, 0});
    brush.Paint();
    auto pixels = draw();
    // The cover is 64 * 48 * 4 = 12288 bytes, so the step must stay below 1228. A box of 8 x 8
    // texels around the dot, for example, is 256 bytes.
    EXPECT_LT(renderer->UploadedBytes() - before, 64u * 48u * 4u / 10u);
    EXPECT_EQ(PixelAt(pixels, 64, 16, 24), kBlack) << "the brush's dot shows";
    EXPECT_EQ(PixelAt(pixels, 64, 40, 24), kRed);

    // Two steps between draws, and a change of the whole texture: each shows.
    brush.SetVector("_Positions", {0.75f, 0.5f, 0, 0});
    brush.Paint();
    brush.SetVector("_Positions", {0.5f, 0.2f, 0, 0});
    brush.Paint();
    pixels = draw();
    EXPECT_EQ(PixelAt(pixels, 64, 48, 24), kBlack);
    // The brush's y runs upwards: 0.2 * 48 = 9.6 rows from the bottom puts the dot's centre in
    // frame row 38.
    EXPECT_EQ(PixelAt(pixels, 64, 32, 38), kBlack);
    cover->At(63, 0) = kBlue;
    cover->MarkChanged();
    pixels = draw();
    EXPECT_EQ(PixelAt(pixels, 64, 63, 0), kBlue);
    // The first dot is part of the cover's own texels, so it must survive the upload of the whole
    // texture.
    EXPECT_EQ(PixelAt(pixels, 64, 16, 24), kBlack);
}

TEST(SoftwareRenderer, RenderToTargetFillsTheTextureAndLeavesTheFrameAlone) {
    auto renderer = MakeRenderer();
    renderer->BeginFrame(64, 48, Color::Black());
    DrawList frame;
    // The clip matters for what follows: if it stayed set, the red quad drawn later at x 32 to 64
    // would be cut away entirely.
    AddRect(frame, {0, 0, 32, 48}, Color{0, 0, 1, 1}, nullptr, Rect{0, 0, 32, 48});
    renderer->Draw(frame);

    auto target = Texture::Create(20, 10, kRed);
    const auto version = target->Version();
    DrawList offscreen;
    AddRect(offscreen, {0, 0, 20, 5}, Color{0, 1, 0, 1});  // bottom half of the target
    // Called between BeginFrame and EndFrame with a target smaller than the frame, so anything the
    // call switches for its own drawing has to be put back afterwards.
    renderer->RenderToTarget(offscreen, *target, Color::Clear());

    EXPECT_GT(target->Version(), version);
    EXPECT_EQ(target->At(3, 9), (Rgba8{0, 255, 0, 255}));
    // The top half keeps the clear colour and not the red the texture was created with, so the
    // target is cleared before drawing.
    EXPECT_EQ(target->At(3, 0), (Rgba8{0, 0, 0, 0}));

    // The frame continues where it was: same target, same (absent) clip.
    AddRect(frame, {32, 0, 32, 48}, Color{1, 0, 0, 1});
    // Takes out the blue command, so the second Draw adds only red. Blue seen at the end must then
    // have survived from before the target was rendered.
    frame.commands.erase(frame.commands.begin());
    renderer->Draw(frame);
    renderer->EndFrame();
    auto pixels = renderer->ReadPixels();
    EXPECT_EQ(PixelAt(pixels, 64, 5, 5), kBlue);
    EXPECT_EQ(PixelAt(pixels, 64, 60, 5), kRed);
}

TEST(SoftwareRenderer, ASavedFramePngLoadsBackWithTheSamePixels) {
    testing::TempFolder folder;
    auto renderer = MakeRenderer();
    renderer->BeginFrame(64, 48, Color::Black());
    DrawList list;
    AddRect(list, {0, 0, 10, 10}, Color{1, 0, 0, 1});
    renderer->Draw(list);
    renderer->EndFrame();
    ASSERT_TRUE(renderer->SaveFramePng(folder / "frame.png"));
    auto loaded = LoadImageFile(folder / "frame.png");
    ASSERT_NE(loaded, nullptr);
    auto pixels = renderer->ReadPixels();
    ASSERT_EQ(loaded->Width(), 64);
    ASSERT_EQ(loaded->Height(), 48);
    // Red fills only the bottom-left corner, so flipped rows, mirrored columns or swapped colour
    // channels would all make the comparison fail.
    EXPECT_TRUE(std::ranges::equal(loaded->Pixels(), pixels));
    EXPECT_EQ(loaded->At(0, 47), kRed);
}

TEST(SoftwareRenderer, BeginningAFrameAtAnotherSizeResizesIt) {
    auto renderer = MakeRenderer();
    auto texture = Texture::Create(2, 2, kRed);
    DrawList list;
    AddRect(list, {0, 0, 10, 10}, Color::White(), texture);
    // Draws at the first size before any BeginFrame, so that the texture has already been used
    // when the resize comes.
    renderer->Draw(list);
    renderer->BeginFrame(100, 30, Color::Black());
    renderer->Draw(list);  // textures of the old renderer are not reused
    renderer->EndFrame();
    EXPECT_EQ(renderer->Width(), 100);
    EXPECT_EQ(renderer->Height(), 30);
    auto pixels = renderer->ReadPixels();
    ASSERT_EQ(pixels.size(), 3000u);
    EXPECT_EQ(PixelAt(pixels, 100, 0, 29), kRed);
}

}  // namespace
}  // namespace engine
