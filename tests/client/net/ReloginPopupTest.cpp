/*
 * Checks the popup that answers an expired login, from its trigger to its pixels. One test reaches
 * it through a request that the server answers with code 1000; the others open it directly through
 * UIManager, wait out the opening animation, and then click, press Back or take a screenshot. The
 * fixture's constructor must run first, because it registers the components and the Splash scene
 * the tests rely on.
 */
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

#include "client/core/startup/RegisterGameComponents.h"
#include "client/net/ServerManager.h"
#include "client/net/TokenInvalidException.h"
#include "client/net/UIReloginPopup.h"
#include "client/ui/UIManager.h"
#include "client/ui/UITipsPopup.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/scene/SceneManager.h"
#include "tests/client/net/GameServerFixture.h"
#include "tests/support/TempFolder.h"

namespace tindra {
namespace {

using engine::testing::TestHost;
using testing::Envelope;
using testing::ReceivedPost;

// The opening animation (0.6 s) runs first: a player cannot hit a button while it is still at scale 0.
constexpr int kOpeningFrames = 40;

class ReloginPopupTest : public testing::GameServerFixture {
protected:
    ReloginPopupTest() {
        RegisterGameComponents(engine::ComponentRegistry::Global());
        engine::SceneManager::RegisterScene("Splash", [this](engine::Scene&) { ++splashLoads; });
    }

    int splashLoads = 0;
};

TEST_F(ReloginPopupTest, CodeThousandOpensTheReloginPopupThenThrowsTokenInvalidWithoutATipsPopup) {
    // A token has to be present beforehand, or the later check that it survives the error would
    // prove nothing.
    ServerManager::SetAccessToken("rejected");
    Answer([](const ReceivedPost&) { return Envelope(1000); });
    EXPECT_THROW(Run(ServerManager::PostDataAsync<protocol::EmptyResponse>("/v1/task/status", false)),
                 TokenInvalidException);

    engine::GameObject* popup = TestHost::Find("Canvas_Popup/UIReloginPopup");
    ASSERT_NE(popup, nullptr) << "the popup was open by the time the error came";
    EXPECT_TRUE(popup->ActiveInHierarchy());
    EXPECT_EQ(UIManager::FindUI<UITipsPopup>(), nullptr);
    EXPECT_EQ(ServerManager::AccessToken(), "rejected") << "only the button clears the token";
    EXPECT_STREQ(TokenInvalidException().what(), "access token invalid");
}

TEST_F(ReloginPopupTest, TheLogInButtonClearsTheTokenAndLoadsTheSplashScene) {
    ServerManager::SetAccessToken("rejected");
    Run(UIManager::OpenUIAsync<UIReloginPopup>());
    host.Step(kOpeningFrames);
    EXPECT_EQ(TestHost::ReadText("Canvas_Popup/UIReloginPopup/main/titleText"), "Session Expired");
    EXPECT_EQ(TestHost::ReadText("Canvas_Popup/UIReloginPopup/main/buttonRelogin"), "Log In");

    host.Click("Canvas_Popup/UIReloginPopup/main/buttonRelogin");
    // The token and the scene count are read two frames after the click, not straight after it.
    host.Step(2);
    EXPECT_EQ(ServerManager::AccessToken(), "");
    EXPECT_EQ(splashLoads, 1);
}

TEST_F(ReloginPopupTest, TheBackKeyLeavesThePopupOpen) {
    Run(UIManager::OpenUIAsync<UIReloginPopup>());
    host.Step(kOpeningFrames);
    host.PressKey(engine::KeyEvent::Key::Back);
    host.Step(2);
    engine::GameObject* popup = TestHost::Find("Canvas_Popup/UIReloginPopup");
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->ActiveInHierarchy());
}

// Saves the popup as a PNG: into $TINDRA_SCREENSHOT_DIR when set, otherwise into a temp folder.
TEST(ReloginPopupLookTest, ThePopupRendersItsPanelAndGreenButtonOverTheGame) {
    // This test does not use the fixture, so it registers the components itself and builds its own
    // host with the software renderer, whose pixels it reads below.
    RegisterGameComponents(engine::ComponentRegistry::Global());
    engine::testing::TempFolder temp;
    TestHost host{{.width = 720, .height = 1280, .renderer = engine::RendererKind::Software}};
    (void)engine::testing::RunToCompletion(host.host, UIManager::OpenUIAsync<UIReloginPopup>());
    host.Step(45);  // past the opening animation

    const char* dir = std::getenv("TINDRA_SCREENSHOT_DIR");
    std::filesystem::path folder = dir != nullptr ? std::filesystem::path(dir) : temp.Path();
    std::filesystem::create_directories(folder);
    ASSERT_TRUE(host.Screenshot(folder / "relogin-popup-view.png"));

    engine::Rgba8 button = host.PixelAt({210, 440});  // left of the label, inside the button
    // Green must lead red and blue by more than 40 each, which a grey or white pixel cannot do:
    // (200, 200, 200) fails, (90, 180, 90) passes.
    EXPECT_GT(button.g, button.r + 40);
    EXPECT_GT(button.g, button.b + 40);
    engine::Rgba8 panel = host.PixelAt({360, 560});
    engine::Rgba8 dimmed = host.PixelAt({30, 30});
    // Compares summed channels, each sum at most 765. A pure white panel passes only if the dimmed
    // corner sums to 464 or less.
    EXPECT_GT(panel.r + panel.g + panel.b, dimmed.r + dimmed.g + dimmed.b + 300)
        << "a light panel over the dim";
}

}  // namespace
}  // namespace tindra
