/*
 * Window events queued with TestHost::Push take effect when the host steps or runs its loop, and
 * the tests then check what the screen, the loop and the focus event made of them.
 */
#include <gtest/gtest.h>
#include <vector>

#include "engine/platform/ApplicationFocus.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Screen.h"
#include "tests/support/TestHost.h"

namespace engine {
namespace {

using testing::TestHost;

TEST(EventSystem, AWindowResizeChangesTheScreenTheCanvasesLayOutFor) {
    TestHost host;
    Canvas& canvas = host.CreateCanvas("Canvas");
    TestHost::Push(WindowEvent{WindowEvent::Kind::Resized, 1080, 2400});
    host.Step();
    EXPECT_EQ(Screen::Size(), Vector2(1080, 2400));
    // Width sets the scale: 1080 / 720 = 1.5, so the height becomes 2400 / 1.5 = 1600 units.
    EXPECT_EQ(canvas.Size(), Vector2(720, 1600));
}

TEST(EventSystem, AQuitRequestEndsTheFrameLoop) {
    TestHost host;
    int frames = 0;
    TestHost::Push(WindowEvent{WindowEvent::Kind::Quit});
    // The limit of 100 makes a loop that ignored the quit fail instead of hanging.
    host.host.loop.Run([&] { return ++frames >= 100; });
    EXPECT_EQ(frames, 0);  // Run stopped after the first frame, before asking the predicate
}

TEST(EventSystem, WindowFocusChangesReachTheApplicationFocusEvent) {
    TestHost host;
    std::vector<bool> seen;
    Subscription listening =
        ApplicationFocus::OnFocusChanged.Subscribe([&](bool focused) { seen.push_back(focused); });
    TestHost::Push(WindowEvent{WindowEvent::Kind::FocusLost});
    TestHost::Push(WindowEvent{WindowEvent::Kind::FocusGained});
    host.Step();
    // Both changes arrive, in order, from a single step.
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));
}

}  // namespace
}  // namespace engine
