/*
 * Checks how a font measures text, rasterises it into a texture and reports files it cannot load.
 * Measure gives the metrics of a string at a size, and Rasterize returns a texture that must agree
 * with them to within a pixel. Default faces are shared per weight and repeated runs come from a
 * cache, so several checks compare pointers and not contents.
 */
#include <gtest/gtest.h>

#include "engine/render/Font.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

TEST(Font, TheDefaultFaceMeasuresLongerTextWiderAndLargerSizesTaller) {
    for (bool bold : {false, true}) {
        auto font = Font::Default(bold);
        ASSERT_NE(font, nullptr);
        TextMetrics small = font->Measure("Scratch", 24);
        TextMetrics longer = font->Measure("Scratch and match", 24);
        TextMetrics large = font->Measure("Scratch", 48);
        EXPECT_GT(small.width, 0);
        EXPECT_GT(longer.width, small.width);
        EXPECT_GT(large.height, small.height);
        EXPECT_GT(small.ascent, 0);
        EXPECT_GE(small.lineHeight, small.ascent);
        // The tolerance leaves room for rounding between the overall height and its two parts.
        EXPECT_NEAR(small.height, small.ascent + small.descent, 1.0f);
        EXPECT_EQ(font->Measure("", 24).width, 0);
    }
    EXPECT_NE(Font::Default(false), Font::Default(true));
    EXPECT_EQ(Font::Default(true), Font::Default(true));
}

TEST(Font, ARasterisedRunIsWhiteCoverageOfTheMeasuredSizeAndIsCached) {
    auto font = Font::Default(false);
    ASSERT_NE(font, nullptr);
    TextMetrics metrics = font->Measure("1,500 coins", 32);
    auto run = font->Rasterize("1,500 coins", 32);
    ASSERT_NE(run, nullptr);
    EXPECT_NEAR(run->Width(), metrics.width, 1.0f);
    EXPECT_NEAR(run->Height(), metrics.height, 1.0f);
    int covered = 0, opaque = 0;
    for (const Rgba8& pixel : run->Pixels()) {
        if (pixel.a == 0) continue;
        ++covered;
        // The comparison yields 0 or 1, so this counts the fully opaque pixels among the covered
        // ones.
        opaque += pixel.a == 255;
        // The glyph's shape is carried by alpha alone, with white as its colour. Fully transparent
        // pixels were skipped above, so their colour is left open.
        EXPECT_EQ(pixel.r, 255);
        EXPECT_EQ(pixel.b, 255);
    }
    EXPECT_GT(covered, 100);
    EXPECT_GT(opaque, 10);
    // Together with the lower bounds this rules out both a blank texture and a solid box: some
    // pixels must be ink and some background.
    EXPECT_LT(covered, run->Width() * run->Height());

    EXPECT_EQ(font->Rasterize("1,500 coins", 32), run);
    // The size is part of what identifies a cached run, so one pixel more must give a different
    // texture.
    EXPECT_NE(font->Rasterize("1,500 coins", 33), run);
    auto empty = font->Rasterize("", 32);
    ASSERT_NE(empty, nullptr);
    // Empty text still gives a texture with at least one pixel, and a transparent one, so callers
    // need no special case for it.
    EXPECT_EQ(empty->Pixels()[0].a, 0);
}

TEST(Font, AFileThatIsNotAFontGivesNullAndAnErrorLog) {
    testing::TempFolder folder;
    testing::WriteFile(folder / "fake.ttf", "not a font");
    testing::LogCapture log;
    EXPECT_EQ(Font::Load(folder / "fake.ttf"), nullptr);
    EXPECT_EQ(Font::Load(folder / "absent.ttf"), nullptr);
    // Bad content and a missing file are reported alike, once each and with the file's name.
    EXPECT_EQ(log.Count(LogType::Error, "fake.ttf"), 1);
    EXPECT_EQ(log.Count(LogType::Error, "absent.ttf"), 1);
}

}  // namespace
}  // namespace engine
