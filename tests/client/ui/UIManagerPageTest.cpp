/*
 * Checks the life of a page: opening, replacing, hiding, reopening, destruction and adoption by a
 * new scene. A test starts an open, steps the host so that pending work runs, and then reads the
 * shared outcome for completion, error text and a handle to the view. Handles are compared with
 * null to tell a destroyed page from one that is only hidden, and `FindUI` shows what the register
 * holds at that moment.
 */
#include <gtest/gtest.h>

#include "client/ui/UIBasePageManager.h"
#include "client/ui/UIPopupManager.h"
#include "engine/assets/ViewTemplate.h"
#include "engine/ui/Canvas.h"
#include "tests/client/ui/fixtures/UIManagerTestViews.h"

namespace tindra::ui_test {
namespace {

using UIManagerPageTest = UIManagerFixture;
using engine::testing::TestHost;

/// A view without a template.
struct UITestMissing : UIBasePage {};

/// Completes `done` when `view` has closed.
engine::Task<void> WatchClose(engine::Handle<UIBase> view, std::shared_ptr<bool> done) {
    // The handle and the flag are taken by value, so the coroutine owns its copies while
    // suspended. A view that is already gone gives null here, and `done` is set without waiting.
    if (UIBase* live = view.Get()) co_await live->WaitForClose();
    *done = true;
}

// Both opens are requested before any frame runs. Each of them completes, but only the second page
// survives and stays registered.
TEST_F(UIManagerPageTest, OpeningASingleInstancePageTwiceClosesTheFirstCopy) {
    auto first = Open("UITestPage");
    auto second = Open("UITestPage");
    host.Step(2);
    ASSERT_TRUE(first->done && second->done);
    EXPECT_EQ(first->view.Get(), nullptr);
    ASSERT_NE(second->view.Get(), nullptr);
    EXPECT_EQ(UIBase::FindUI<UITestPage>(), second->view.Get());
    EXPECT_EQ(second->view.Get()->Owner().Parent()->Name(), "Canvas_Default");
}

TEST_F(UIManagerPageTest, ACachedPageReopenedIsTheSameObjectInFrontAndWaitForCloseEndsAtItsClose) {
    auto opened = Open("UITestCachedPage");
    host.Step();
    auto& page = ViewOf<UITestCachedPage>(*opened);
    engine::GameObject& window = UIManager::Instance()->FindCanvas(E_UIType::Window).Owner();
    EXPECT_EQ(page.Owner().Parent(), &window);
    auto closed = std::make_shared<bool>(false);
    engine::Spawn(scope, WatchClose(opened->view, closed));

    page.Close();
    // Closing does not resume the waiter inside the call; it finishes on the following frame.
    EXPECT_FALSE(*closed);
    host.Step();
    EXPECT_TRUE(*closed);
    EXPECT_TRUE(page.IsClosed());
    EXPECT_FALSE(page.Owner().ActiveSelf());
    EXPECT_EQ(UIBase::FindUI<UITestCachedPage>(), &page);  // hidden but still registered

    // The extra child pushes the hidden page off the end of the canvas, so the index check below
    // proves that reopening moves it back to last place, in front of its siblings.
    window.CreateChild("later sibling");
    auto reopened = Open("UITestCachedPage");
    host.Step();
    ASSERT_TRUE(reopened->done) << reopened->error;
    EXPECT_EQ(reopened->view.Get(), &page);
    EXPECT_FALSE(page.IsClosed());
    EXPECT_TRUE(page.Owner().ActiveSelf());
    EXPECT_EQ(page.Owner().GetSiblingIndex(), static_cast<int>(window.ChildCount()) - 1);

    // A second watcher on the same object must wait for the new close. Three idle frames show that
    // the earlier close does not end it early.
    auto closedAgain = std::make_shared<bool>(false);
    engine::Spawn(scope, WatchClose(reopened->view, closedAgain));
    host.Step(3);
    EXPECT_FALSE(*closedAgain);
    page.Close();
    host.Step();
    EXPECT_TRUE(*closedAgain);
}

// This page is destroyed on closing instead of being hidden, so the waiter must finish although
// its view no longer exists.
TEST_F(UIManagerPageTest, WaitForCloseEndsWhenAPageIsDestroyed) {
    auto opened = Open("UITestPage");
    auto closed = std::make_shared<bool>(false);
    engine::Spawn(scope, WatchClose(opened->view, closed));
    host.Step();
    EXPECT_FALSE(*closed);
    ViewOf<UITestPage>(*opened).Close();
    host.Step(2);
    EXPECT_EQ(opened->view.Get(), nullptr);
    EXPECT_TRUE(*closed);
}

TEST_F(UIManagerPageTest, ASceneLoadDropsTheRegisterAndAdoptsTheNewScenesPages) {
    auto old = Open("UITestPage");
    host.Step();
    // The builder gives the new scene its own default canvas with a page already on it, which the
    // manager must find and register without an open request.
    engine::SceneManager::RegisterScene("Game", [](engine::Scene&) {
        engine::GameObject& canvas = engine::GameObject::Create("Canvas_Default");
        canvas.AddComponent<engine::Canvas>();
        canvas.CreateChild("UITestPage").AddComponent<UITestPage>();
    });
    ASSERT_TRUE(engine::SceneManager::LoadScene("Game"));
    host.Step();
    EXPECT_EQ(old->view.Get(), nullptr);
    UITestPage* adopted = UIBase::FindUI<UITestPage>();
    ASSERT_NE(adopted, nullptr);
    EXPECT_EQ(adopted, TestHost::Require("Canvas_Default/UITestPage").GetComponent<UITestPage>());
    // The scene's own canvas is the Default layer's; the others are made for it.
    EXPECT_EQ(UIManager::Instance()->FindCanvas(E_UIType::Default).Owner().ChildCount(), 1u);
    EXPECT_NE(TestHost::Find("Canvas_Top"), nullptr);

    // The adopted page counts as the single instance: opening the type again replaces it, so the
    // canvas still has one child and that child is the fresh page.
    auto fresh = Open("UITestPage");
    host.Step(2);
    ASSERT_TRUE(fresh->done) << fresh->error;
    EXPECT_EQ(TestHost::Find("Canvas_Default/UITestPage")->GetComponent<UITestPage>(), fresh->view.Get());
    EXPECT_EQ(TestHost::Require("Canvas_Default").ChildCount(), 1u);
}

TEST_F(UIManagerPageTest, InstantiateComponentPlacesATemplateWithoutTellingTheManagers) {
    auto viewTemplate = engine::Resources::LoadTemplate("Prefabs/UI/UITestPage");
    ASSERT_NE(viewTemplate, nullptr);
    UITestPage* onCanvas = UIBase::InstantiateComponent<UITestPage>(*viewTemplate);
    ASSERT_NE(onCanvas, nullptr);
    EXPECT_EQ(onCanvas->Owner().Parent()->Name(), "Canvas_Default");
    // The page exists on the canvas, yet the register does not know it, because instantiating
    // skips the registration that opening performs.
    EXPECT_EQ(UIBase::FindUI<UITestPage>(), nullptr);

    engine::GameObject& holder = onCanvas->Owner().CreateChild("holder");
    UITestPage* nested =
        UIBase::InstantiateComponent<UITestPage>(*viewTemplate, engine::Handle<engine::GameObject>(&holder));
    ASSERT_NE(nested, nullptr);
    EXPECT_EQ(nested->Owner().Parent(), &holder);
    // The template carries a `UITestPage`, so asking it for another view type yields null instead
    // of a page.
    EXPECT_EQ(UIBase::InstantiateComponent<UITestCachedPage>(*viewTemplate), nullptr);
}

TEST_F(UIManagerPageTest, PreloadedAndSynchronousOpensUseTheSameTemplates) {
    UIManager& manager = *UIManager::Instance();
    engine::testing::RunToCompletion(host.host, manager.PreloadUI<UITestPage>());
    EXPECT_NE(manager.GetExtensionManager<UIPopupManager>(), nullptr);
    EXPECT_NE(manager.GetExtensionManager<UIBasePageManager>(), nullptr);

    // The synchronous open returns a registered page in the same call, with no frame stepped in
    // between.
    UITestPage* page = UIBase::OpenUI<UITestPage>();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(UIBase::FindUI<UITestPage>(), page);
    // With no template to load, the synchronous form reports failure by throwing to its caller.
    EXPECT_THROW(UIBase::OpenUI<UITestMissing>(), std::runtime_error);
}

}  // namespace
}  // namespace tindra::ui_test
