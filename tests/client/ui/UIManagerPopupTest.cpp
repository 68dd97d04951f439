/*
 * Checks the popup queue and what popups do on their layer. Queued popups open one at a time: the
 * one on screen keeps its place at the head until it closes, and later requests wait behind it,
 * while a non-queued popup opens regardless. The tests then end a request in different ways, by
 * closing, failure, cancellation or a scene load, and check that the queue moves on exactly as far
 * as it should. Most steps of the host exist to give a waiting popup the chance to open wrongly.
 */
#include <gtest/gtest.h>

#include "client/ui/UIPopupManager.h"
#include "engine/ui/Canvas.h"
#include "tests/client/ui/fixtures/UIManagerTestViews.h"

namespace tindra::ui_test {
namespace {

using UIManagerPopupTest = UIManagerFixture;
using engine::testing::TestHost;

TEST_F(UIManagerPopupTest, TwoQueuedPopupsRequestedInOneFrameOpenOneAfterTheOther) {
    auto first = Open("UITestPopupA");
    auto second = Open("UITestPopupB");
    // Five frames are far more than an open needs, so B still waiting means that the queue holds
    // it back and not that it is slow.
    host.Step(5);
    ASSERT_TRUE(first->done) << first->error;
    EXPECT_TRUE(second->Waiting());
    EXPECT_EQ(TestHost::Find("Canvas_Popup/UITestPopupB"), nullptr);

    ViewOf<UITestPopupA>(*first).Close();
    host.Step(2);
    ASSERT_TRUE(second->done) << second->error;
    EXPECT_EQ(first->view.Get(), nullptr);
    EXPECT_EQ(ViewOf<UITestPopupB>(*second).Owner().Parent()->Name(), "Canvas_Popup");
}

TEST_F(UIManagerPopupTest, ANonQueuedPopupOpensWhileAQueuedOneWaits) {
    auto first = Open("UITestPopupA");
    auto waiting = Open("UITestPopupB");
    auto free = Open("UITestFreePopup");
    host.Step(2);
    EXPECT_TRUE(first->done);
    EXPECT_TRUE(waiting->Waiting());
    ASSERT_TRUE(free->done) << free->error;
    EXPECT_NE(TestHost::Find("Canvas_Popup/UITestFreePopup"), nullptr);
}

// A scene load must finish the waiting request with an error instead of leaving its caller
// suspended. A is still open at that point, so a queue entry of A that survived the load would
// also block the last open in this test.
TEST_F(UIManagerPopupTest, LoadingASceneWhileAQueuedPopupWaitsEndsItsOpenWithNoRequestSuit) {
    auto first = Open("UITestPopupA");
    auto waiting = Open("UITestPopupB");
    host.Step(2);
    ASSERT_TRUE(waiting->Waiting());

    ASSERT_TRUE(engine::SceneManager::LoadScene("Game"));
    host.Step(2);
    EXPECT_EQ(waiting->error, "No Request Suit");
    EXPECT_EQ(TestHost::Find("Canvas_Popup/UITestPopupB"), nullptr);
    EXPECT_EQ(first->view.Get(), nullptr);

    // The new scene starts with an empty queue and fresh canvases.
    auto next = Open("UITestPopupB");
    host.Step();
    ASSERT_TRUE(next->done) << next->error;
    EXPECT_NE(TestHost::Find("Canvas_Popup/UITestPopupB"), nullptr);
}

TEST_F(UIManagerPopupTest, AQueuedPopupWhoseOpenFailsLetsTheNextOneOpen) {
    auto broken = Open("UITestBrokenPopup");
    auto next = Open("UITestPopupA");
    host.Step(3);
    EXPECT_EQ(broken->error, "broken view");
    ASSERT_TRUE(next->done) << next->error;
    // The count includes the popup on screen: the failed one has left and A is the one remaining.
    EXPECT_EQ(UIManager::Instance()->GetExtensionManager<UIPopupManager>()->PendingCount(), 1u);
}

TEST_F(UIManagerPopupTest, AMissingTemplateOrOneWithoutAViewFailsAndQueuesNothing) {
    // The cases are a name with no template, a template without a view, and a name that steps out
    // of the template folder. Had any of them left an entry in the queue, the open after the loop
    // would wait behind it.
    for (const char* typeName : {"UITestMissing", "UITestNoView", "../UITestPopupA"}) {
        auto failed = Open(typeName);
        host.Step();
        EXPECT_FALSE(failed->done) << typeName;
        EXPECT_FALSE(failed->error.empty()) << typeName;
    }
    auto next = Open("UITestPopupA");
    host.Step();
    EXPECT_TRUE(next->done) << next->error;
}

TEST_F(UIManagerPopupTest, ThePopupQueueMovesOnOnceWhenAPopupIsClosedTwice) {
    auto first = Open("UITestPopupA");
    auto second = Open("UITestPopupB");
    host.Step(2);
    auto& popup = ViewOf<UITestPopupA>(*first);
    popup.Close();
    // The queue is A, B. The first close removes A and leaves a count of 1; a second removal would
    // take B out as well and leave 0.
    popup.Close();
    host.Step(3);
    EXPECT_TRUE(second->done) << second->error;
    EXPECT_EQ(UIManager::Instance()->GetExtensionManager<UIPopupManager>()->PendingCount(), 1u);
}

TEST_F(UIManagerPopupTest, AnOpenAbandonedWhileWaitingLeavesTheQueue) {
    auto first = Open("UITestPopupA");
    engine::TaskScope callerScope;
    auto abandoned = std::make_shared<Outcome>();
    // B is started in its own scope so that it can be cancelled alone, leaving the requests on
    // either side of it in the queue.
    engine::Spawn(callerScope, Track("UITestPopupB", abandoned));
    auto last = Open("UITestPopupA");
    host.Step(2);
    callerScope.Cancel();

    ViewOf<UITestPopupA>(*first).Close();
    host.Step(3);
    // Cancelling drops the coroutine without a result, so this outcome never gets a completion or
    // an error. The queue must pass over B and open the second A.
    EXPECT_TRUE(abandoned->Waiting());
    ASSERT_TRUE(last->done) << last->error;
    EXPECT_EQ(TestHost::Find("Canvas_Popup/UITestPopupB"), nullptr);
}

TEST_F(UIManagerPopupTest, TheBackKeyClosesEveryOrdinaryPopupThatIsOpen) {
    auto queued = Open("UITestPopupA");
    auto free = Open("UITestFreePopup");
    auto behind = Open("UITestPopupB");
    host.Step(2);
    ASSERT_TRUE(queued->done && free->done);

    host.PressKey(engine::KeyEvent::Key::Back);
    host.Step(2);
    EXPECT_EQ(queued->view.Get(), nullptr);
    EXPECT_EQ(free->view.Get(), nullptr);
    // The popup that waited opens after the key and stays.
    ASSERT_TRUE(behind->done) << behind->error;
    // More frames after B has opened would reveal a key press that was still being applied to new
    // popups.
    host.Step(2);
    EXPECT_FALSE(ViewOf<UITestPopupB>(*behind).IsClosed());
}

TEST_F(UIManagerPopupTest, APopupGrowsItsMainRectangleFromZeroOverItsAnimationTime) {
    auto opened = Open("UITestPopupB");  // 0.4 s, linear
    // With nothing ahead in the queue, the open completes within the call, so the scale can be
    // read before the animation has had a frame.
    ASSERT_TRUE(opened->done) << opened->error;
    engine::GameObject& main = TestHost::Require("Canvas_Popup/UITestPopupB/main");
    EXPECT_FLOAT_EQ(main.Transform().LocalScale().x, 0.0f);
    // Twelve frames of 0.0166666 make about 0.2 s, half of the 0.4 s, hence a scale near 0.5. The
    // tolerance of 0.05 covers about one frame, which is worth 0.042.
    host.Step(12, 0.0166666);
    EXPECT_NEAR(main.Transform().LocalScale().x, 0.5f, 0.05f);
    // The total is now 32 frames, about 0.53 s, so the scale must stop at exactly 1 after the
    // animation time has passed.
    host.Step(20, 0.0166666);
    EXPECT_FLOAT_EQ(main.Transform().LocalScale().x, 1.0f);
    EXPECT_FLOAT_EQ(main.Transform().LocalScale().y, 1.0f);
}

TEST_F(UIManagerPopupTest, TheFourLayerCanvasesAreNamedByLayerAndSortedByLayer) {
    auto popup = Open("UITestPopupA");
    host.Step();
    for (E_UIType layer : kAllUITypes) {
        engine::Canvas& canvas = UIManager::Instance()->FindCanvas(layer);
        EXPECT_EQ(canvas.Owner().Name(), "Canvas_" + std::string(ToString(layer)));
        // The layer's numeric value doubles as its sorting order, so renumbering the enum changes
        // which canvas is drawn in front.
        EXPECT_EQ(canvas.SortingOrder(), static_cast<int>(layer));
        EXPECT_TRUE(canvas.IsRootCanvas());
        EXPECT_EQ(TestHost::Find(canvas.Owner().Name()), &canvas.Owner());
    }
}

}  // namespace
}  // namespace tindra::ui_test
