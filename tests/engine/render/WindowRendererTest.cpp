#include <gtest/gtest.h>

#include "engine/input/InputQueue.h"
#include "engine/render/WindowRenderer.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/support/HeadlessLoop.h"
#include "tests/support/LogCapture.h"

namespace engine {
namespace {

// Needs a display; CI has none, so this skips there rather than failing.
TEST(WindowRenderer, OpensAWindowDrawsAFrameAndPumpsInputInTheInputPhase) {
    testing::HeadlessLoop host;
    std::unique_ptr<WindowRenderer> renderer;
    {
        testing::LogCapture quiet;
        renderer = WindowRenderer::Create(0, 0);
    }
    if (!renderer) GTEST_SKIP() << "no display can be opened for a window here";

    ASSERT_GT(renderer->Width(), 0);
    EXPECT_GT(renderer->Height(), renderer->Width());  // phone aspect
    const int width = renderer->Width(), height = renderer->Height();
    renderer->BeginFrame(width, height, Color::Black());
    DrawList list;
    testing::AddRect(list, {0, 0, 10, 10}, Color{1, 0, 0, 1});
    renderer->Draw(list);
    auto pixels = renderer->ReadPixels();
    renderer->EndFrame();
    ASSERT_EQ(pixels.size(), static_cast<std::size_t>(width) * height);
    EXPECT_EQ(testing::PixelAt(pixels, width, 2, height - 3), (Rgba8{255, 0, 0, 255}));
    EXPECT_EQ(testing::PixelAt(pixels, width, 2, 2), (Rgba8{0, 0, 0, 255}));

    // A frame at the reference size is scaled to the window; drawing and pumping must simply work.
    renderer->BeginFrame(720, 1280, Color::Black());
    renderer->Draw(list);
    renderer->EndFrame();
    host.Step(3, 1.0 / 60);
    InputQueue::Main().TakeAll();
    renderer->DetachInput();
}

}  // namespace
}  // namespace engine
