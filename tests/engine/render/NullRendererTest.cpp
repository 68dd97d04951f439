/*
 * Checks the renderer that draws nothing: it keeps a size, counts frames and commands, and hands
 * back blank pixels in place of a picture. The first test goes through the common renderer
 * interface, the second renders into a texture.
 */
#include <gtest/gtest.h>

#include "engine/render/NullRenderer.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace engine {
namespace {

TEST(NullRenderer, ReadsBackAClearedFrameOfTheSizeItWasLastGiven) {
    auto renderer = CreateRenderer(RendererKind::Null, 720, 1280);
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->ReadPixels().size(), 720u * 1280u);
    renderer->BeginFrame(1080, 1920, Color::White());
    DrawList list;
    testing::AddRect(list, {0, 0, 100, 100}, Color::White());
    renderer->Draw(list);
    renderer->EndFrame();
    EXPECT_EQ(renderer->Width(), 1080);
    auto pixels = renderer->ReadPixels();
    ASSERT_EQ(pixels.size(), 1080u * 1920u);
    // The clear colour and the quad were both white, so a default pixel here shows that neither
    // reached the buffer.
    EXPECT_EQ(pixels[0], Rgba8{});
    auto& null = static_cast<NullRenderer&>(*renderer);
    EXPECT_EQ(null.FrameCount(), 1);
    EXPECT_EQ(null.CommandCount(), 1u);
}

TEST(NullRenderer, RenderToTargetClearsTheTargetAndMarksItChanged) {
    NullRenderer renderer(10, 10);
    auto target = Texture::Create(4, 4, Rgba8{1, 2, 3, 4});
    const auto version = target->Version();
    renderer.RenderToTarget({}, *target, Color::Clear());
    EXPECT_EQ(target->At(3, 3), Rgba8{});
    EXPECT_GT(target->Version(), version);
}

}  // namespace
}  // namespace engine
