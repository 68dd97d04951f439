#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/Screen.h"
#include "tests/support/LogCapture.h"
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
    EXPECT_EQ(canvas.Size(), Vector2(720, 1600));
}

TEST(EventSystem, AQuitRequestEndsTheFrameLoop) {
    TestHost host;
    int frames = 0;
    TestHost::Push(WindowEvent{WindowEvent::Kind::Quit});
    host.host.loop.Run([&] { return ++frames >= 100; });
    EXPECT_EQ(frames, 0);  // Run stopped after the first frame, before asking the predicate
}

TEST(EventSystem, AThrowingHandlerIsLoggedAndTheRestOfTheFramesInputStillArrives) {
    TestHost host;
    int backs = 0;
    EventSubscription failing = host.events.OnBackKey([] { throw std::runtime_error("broken handler"); });
    EventSubscription counting = host.events.OnBackKey([&] { ++backs; });
    testing::LogCapture logs;
    host.PressKey(KeyEvent::Key::Back);
    host.PressKey(KeyEvent::Key::Back);
    EXPECT_EQ(backs, 2);
    EXPECT_EQ(logs.Count(LogType::Exception, "broken handler"), 2);
}

}  // namespace
}  // namespace engine
