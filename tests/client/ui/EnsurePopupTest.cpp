#include <gtest/gtest.h>
#include <string>

#include "client/sdk/AdsButton.h"
#include "client/ui/UIEnsurePopup.h"
#include "client/ui/UIManager.h"
#include "client/ui/UITipsPopup.h"
#include "engine/input/InputEvent.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "tests/client/sdk/AdTestFixture.h"
#include "tests/client/ui/PopupFrames.h"

namespace tindra::testing {
namespace {

using Callback = FakeMediationAds::Callback;
using engine::testing::TestHost;

using testing::kOpeningFrames;
constexpr const char* kPopup = "Canvas_Popup/UIEnsurePopup";

class EnsurePopupTest : public AdFixture {
protected:
    UIEnsurePopup& Open() {
        engine::Handle<UIEnsurePopup> popup =
            engine::testing::RunToCompletion(game.host, UIManager::OpenUIAsync<UIEnsurePopup>());
        game.Step(kOpeningFrames);
        UIEnsurePopup* opened = popup.Get();
        // The function returns a reference, so it cannot go on without a popup. The exception ends
        // the test as failed instead of dereferencing null.
        if (opened == nullptr) throw std::runtime_error("the ensure popup did not open");
        // The callbacks are handed over once the opening frames have passed, so a test clicks only
        // after they are in place.
        opened->Show([this] { ++received; }, [this] { ++gaveUp; });
        return *opened;
    }
    static bool IsOpen(const char* path) {
        engine::GameObject* found = TestHost::Find(path);
        // Being found in the scene is not enough: a popup that is switched off, or lies under an
        // inactive parent, counts as closed.
        return found != nullptr && found->ActiveInHierarchy();
    }

    int received = 0;
    int gaveUp = 0;
};

TEST_F(EnsurePopupTest, TheTemplateHasTheVideoButtonOnRewardTheGiveUpButtonAndAnInertReceiveButton) {
    UIEnsurePopup& popup = Open();
    ASSERT_NE(popup.rvButton.Get(), nullptr);
    EXPECT_EQ(popup.rvButton.Get()->placement, E_AdPlacement::Reward);
    EXPECT_EQ(TestHost::ReadText(std::string(kPopup) + "/main/rvButton/rvText"), "Watch to Receive");
    EXPECT_EQ(TestHost::ReadText(std::string(kPopup) + "/main/buttonGiveup"), "Give up");
    EXPECT_NE(popup.buttonRecieve.Get(), nullptr);
    EXPECT_NE(popup.buttonGiveup.Get(), nullptr);
}

TEST_F(EnsurePopupTest, GiveUpRunsOnGiveupOnlyAndCloses) {
    Open();
    game.Click(std::string(kPopup) + "/main/buttonGiveup");
    game.Step(2);
    EXPECT_EQ(gaveUp, 1);
    EXPECT_EQ(received, 0);
    EXPECT_FALSE(IsOpen(kPopup));
}

TEST_F(EnsurePopupTest, AWatchedVideoRunsOnRecieveOnceThePlacementPaysOutAndCloses) {
    // The placement must be ready before the click, or the button takes the path to the tips
    // popup.
    ads->SetLoaded("Reward", true);
    Open();
    game.Click(std::string(kPopup) + "/main/rvButton");
    EXPECT_EQ(CallsStartingWith("Show"), std::vector<std::string>{"ShowRewardedVideo:Reward"});
    // The click only starts the video. The reward callback follows when the placement pays out, so
    // the test keeps the game running until then.
    ASSERT_TRUE(PumpUntil([&] { return received == 1; }));
    game.Step(2);
    EXPECT_EQ(gaveUp, 0);
    EXPECT_FALSE(IsOpen(kPopup));
}

TEST_F(EnsurePopupTest, AVideoNotReadyClosesThePopupWithoutEitherCallbackAndShowsTheVideoTips) {
    Open();
    game.Click(std::string(kPopup) + "/main/rvButton");
    // Nothing was loaded, so the click leads to the tips popup. Its opening is asynchronous and is
    // given up to 120 steps.
    ASSERT_TRUE(game.RunUntil([] { return IsOpen("Canvas_Popup/UITipsPopup"); }, 120));
    EXPECT_FALSE(IsOpen(kPopup));
    EXPECT_EQ(TestHost::Require("Canvas_Popup/UITipsPopup").GetComponent<UITipsPopup>()->type,
              E_UITipsPopupType::Video);
    // A sum of 0 covers both callbacks: a missing video counts neither as a reward nor as giving
    // up.
    EXPECT_EQ(received + gaveUp, 0);
}

TEST_F(EnsurePopupTest, TheBackKeyLeavesItOpen) {
    Open();
    game.PressKey(engine::KeyEvent::Key::Back);
    game.Step(2);
    // The player has to choose one of the buttons, so the popup must still be there after the key
    // press has had two frames to act.
    EXPECT_TRUE(IsOpen(kPopup));
}

}  // namespace
}  // namespace tindra::testing
