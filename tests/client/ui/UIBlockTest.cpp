/*
 * Checks the touch-blocking overlay by driving its static calls and reading back whether it shows,
 * how many holds it carries and whether a click reaches a button beneath. The holds behave as one
 * shared count: blocking requests, direct shows and scope objects raise it, their counterparts
 * lower it, and the overlay is up while it is above zero. The fixture loads a scene first, and the
 * tests that click then put a counting button under the overlay.
 */
#include <gtest/gtest.h>

#include "client/core/startup/RegisterGameComponents.h"
#include "client/ui/UIBlock.h"
#include "client/ui/UIManager.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Resources.h"
#include "engine/automation/UiDriver.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "tests/support/TestHost.h"

namespace tindra {
namespace {

// The game's views on the real resources, "Splash" loaded, and a button on the Default canvas that
// the overlay must cover.
struct UIBlockFixture : ::testing::Test {
    engine::testing::TestHost host;
    int clicks = 0;
    // Its callback writes `clicks`, so it is declared after that field and destroyed before it.
    engine::Subscription clickSubscription;

    UIBlockFixture() {
        engine::Resources::SetRoot({});
        auto& registry = engine::ComponentRegistry::Global();
        RegisterGameComponents(registry);
        engine::SceneManager::RegisterScene("Splash", [](engine::Scene&) {});
        engine::SceneManager::LoadScene("Splash");
        // One frame lets the scene load take effect before a test asks for the UI manager or its
        // canvases.
        host.Step();
    }

    engine::GameObject& AddButtonBehind() {
        engine::GameObject& canvas = UIManager::Instance()->FindCanvas(E_UIType::Default).Owner();
        engine::GameObject& object = canvas.CreateChild("behind");
        object.Transform().SetSizeDelta({300.0f, 300.0f});
        object.AddComponent<engine::Image>();
        clickSubscription = object.AddComponent<engine::Button>().OnClick().Subscribe([this] { ++clicks; });
        // The frame lays the new button out, so that a click aimed at it has a place to land.
        host.Step();
        return object;
    }
};

// The count goes 2, 1, 0 and the same click is tried at each stage. The last click must arrive,
// which shows that the two earlier zeros came from the overlay and not from a click that missed
// the button.
TEST_F(UIBlockFixture, TwoOverlappingBlockingRequestsKeepItUpUntilTheSecondEnds) {
    engine::GameObject& behind = AddButtonBehind();

    UIBlock::OnRequest(true);
    UIBlock::OnRequest(true);
    host.Step();
    ASSERT_TRUE(UIBlock::IsShowing());
    EXPECT_EQ(UIBlock::Instance()->ShowCount(), 2);
    host.Click(behind);
    EXPECT_EQ(clicks, 0) << "the overlay lets a touch through";

    UIBlock::OnResponse(true);
    host.Step();
    EXPECT_TRUE(UIBlock::IsShowing());
    host.Click(behind);
    EXPECT_EQ(clicks, 0);

    UIBlock::OnResponse(true);
    host.Step();
    EXPECT_FALSE(UIBlock::IsShowing());
    host.Click(behind);
    EXPECT_EQ(clicks, 1);
}

TEST_F(UIBlockFixture, AnActionOnAButtonUnderTheOverlayWaitsAndThenFailsNamingTheOverlay) {
    AddButtonBehind();
    // The driver advances the game through this callback: the comma expression steps one frame and
    // then yields true.
    engine::automation::UiDriver driver([this] { return host.Step(), true; }, host.layout, nullptr);
    auto find = [] { return engine::automation::FindByPath("behind"); };
    UIBlock::ShowBlock();

    const auto covered = driver.WaitUntilActionable(find, 1.0);
    EXPECT_EQ(covered.blocker, engine::automation::ActionBlocker::Covered);
    EXPECT_NE(covered.onTop.find("UIBlock"), std::string::npos) << covered.onTop;
    EXPECT_NE(engine::automation::Describe(covered).find("UIBlock"), std::string::npos);

    UIBlock::HideBlock();
    EXPECT_TRUE(driver.WaitUntilActionable(find, 1.0).Ready()) << "the button is free once it is gone";
    EXPECT_EQ(clicks, 0) << "waiting never clicks";
}

TEST_F(UIBlockFixture, ANonBlockingRequestNeverShowsIt) {
    UIBlock::OnRequest(false);
    host.Step();
    EXPECT_FALSE(UIBlock::IsShowing());
    EXPECT_EQ(UIBlock::Instance(), nullptr);

    // Traced through the count: the blocking request makes it 1, the non-blocking pair leaves it
    // at 1, and the blocking answer makes it 0. The extra answer must leave it at 0; at -1 the
    // next request would only reach 0 and the overlay would stay hidden.
    UIBlock::OnRequest(true);
    UIBlock::OnRequest(false);
    UIBlock::OnResponse(false);
    EXPECT_TRUE(UIBlock::IsShowing()) << "a non-blocking answer hid a blocking request's overlay";
    UIBlock::OnResponse(true);
    EXPECT_FALSE(UIBlock::IsShowing());
    UIBlock::OnResponse(true);
    UIBlock::OnRequest(true);
    EXPECT_TRUE(UIBlock::IsShowing()) << "an extra answer drove the count below zero";
}

TEST_F(UIBlockFixture, OpensOnTheTopLayerReusesOneOverlayAndTurnsTheSpinnerOnScaledTime) {
    UIBlock::ShowBlock();
    UIBlock* block = UIBlock::Instance();
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->UIType(), E_UIType::Top);
    EXPECT_EQ(block->Owner().Parent()->Name(), "Canvas_Top");
    engine::GameObject* spinner = block->circle.Get();
    ASSERT_NE(spinner, nullptr);

    // A single frame of 0.25 must turn the spinner by a quarter of its speed, in the negative
    // direction.
    host.Step(1, 0.25);
    EXPECT_NEAR(spinner->Transform().LocalRotationZ(), -block->rorateSpeed * 0.25f, 1e-3f);

    UIBlock::HideBlock();
    UIBlock::ShowBlock();
    EXPECT_EQ(UIBlock::Instance(), block) << "a second overlay was opened";
}

TEST_F(UIBlockFixture, ForceHideDropsEveryHolderAndAScopeHoldsItWhileAlive) {
    UIBlock::ShowBlock();
    UIBlock::ShowBlock();
    UIBlock::ForceHide();
    EXPECT_FALSE(UIBlock::IsShowing());
    EXPECT_EQ(UIBlock::Instance()->ShowCount(), 0);

    {
        UIBlock::Scope outer;
        {
            // The inner scope raises the count from 1 to 2 and its end brings it back to 1, so the
            // overlay stays up for the outer one.
            UIBlock::Scope inner;
            EXPECT_EQ(UIBlock::Instance()->ShowCount(), 2);
        }
        EXPECT_TRUE(UIBlock::IsShowing());
        // The move hands the hold to `moved`, whose end at the closing brace takes the count from
        // 1 to 0.
        UIBlock::Scope moved = std::move(outer);
    }
    EXPECT_FALSE(UIBlock::IsShowing());
    EXPECT_EQ(UIBlock::Instance()->ShowCount(), 0);
}

TEST_F(UIBlockFixture, ASceneChangeEndsTheOverlayAndTheNextRequestOpensAFreshOne) {
    engine::SceneManager::RegisterScene("Game", [](engine::Scene&) {});
    // This hold belongs to the first overlay and outlives it, because the scene change below
    // destroys that overlay while the scope is still alive.
    UIBlock::Scope stale;
    UIBlock::ShowBlock();
    ASSERT_TRUE(UIBlock::IsShowing());

    engine::SceneManager::LoadScene("Game");
    host.Step(2);
    EXPECT_EQ(UIBlock::Instance(), nullptr);
    EXPECT_FALSE(UIBlock::IsShowing());

    UIBlock::OnRequest(true);
    ASSERT_NE(UIBlock::Instance(), nullptr);
    EXPECT_EQ(UIBlock::Instance()->ShowCount(), 1);
    { UIBlock::Scope released = std::move(stale); }
    EXPECT_TRUE(UIBlock::IsShowing()) << "a holder of the old overlay released the new one";
}

}  // namespace
}  // namespace tindra
