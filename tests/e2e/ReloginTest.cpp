#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "client/core/GlobalEvents.h"
#include "client/core/startup/GameScenes.h"
#include "client/core/startup/UILoading.h"
#include "client/net/ServerManager.h"
#include "client/state/LocalStorage.h"
#include "client/ui/UIBlock.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"
#include "tests/e2e/support/GameClient.h"
#include "tests/e2e/support/ServerProcess.h"
#include "tests/support/LoopbackServer.h"

namespace tindra::e2e {
namespace {

// 64 hex digits, like a real token, that the server never issued.
const std::string kBogusToken(64, 'f');

long Count(const std::vector<std::string>& lines, const std::string& part) {
    long count = 0;
    for (const std::string& line : lines) count += line.find(part) != std::string::npos ? 1 : 0;
    return count;
}

/// Records each OnReLogin with the scene that was loaded when it was raised.
struct ReLoginProbe {
    std::vector<std::string> scenes;
    engine::Subscription subscription =
        GlobalEvents::OnReLogin.Subscribe([this] { scenes.push_back(GameClient::SceneName()); });
};

/// The rejected token's page: the re-login popup alone, the bar held at 98 %, still on the start-up scene.
void ExpectHeldOnTheReloginPopup(GameClient& client) {
    ASSERT_TRUE(client.PumpUntil([] { return GameClient::FindActive(kRelogin) != nullptr; }));
    client.Pump(kPopupOpeningFrames + 60);
    EXPECT_EQ(GameClient::FindActive(kTips), nullptr);
    EXPECT_EQ(GameClient::SceneName(), "Splash");
    UILoading* loading = GameClient::Loading();
    ASSERT_NE(loading, nullptr);
    EXPECT_FALSE(loading->IsInitialized());
    EXPECT_EQ(loading->textProgress.Get()->GetText(), "98%");
    EXPECT_EQ(LocalStorage::AccessToken(), kBogusToken);
}

/// Presses the popup's button: the token goes, "Splash" starts over, a fresh login reaches "Game".
void ReloginAndReachGame(GameClient& client) {
    const long loginsBefore = Count(client.LogLines(), "/v1/user/login, form = ");
    client.Click(kRelogin, "buttonRelogin");
    EXPECT_NE(LocalStorage::AccessToken(), kBogusToken);
    ASSERT_TRUE(client.PumpUntil(InGame));
    client.Pump(2);
    EXPECT_EQ(Count(client.LogLines(), "/v1/user/login, form = "), loginsBefore + 1);
    const std::string token = LocalStorage::AccessToken();
    EXPECT_FALSE(token.empty());
    EXPECT_NE(token, kBogusToken);
}

TEST(Relogin, ARejectedStoredTokenAtFirstStartShowsOnlyTheReloginPopupAndItsButtonLogsInAfresh) {
    ServerProcess server;
    ClientOptions options = OptionsFor(server);
    options.storedToken = kBogusToken;
    GameClient client(options);
    ReLoginProbe probe;
    client.Start();
    ExpectHeldOnTheReloginPopup(client);
    EXPECT_TRUE(client.Screenshot("relogin-popup.png"));

    ReloginAndReachGame(client);
    // The first arrival at the main scene in this process is not a re-login.
    EXPECT_TRUE(probe.scenes.empty());
}

TEST(Relogin, ATokenRejectedAfterTheMainSceneRaisesOnReLoginBeforeGameLoadsAgain) {
    ServerProcess server;
    GameClient client(OptionsFor(server));
    ReLoginProbe probe;
    client.Start();
    ASSERT_TRUE(client.PumpUntil(InGame));
    EXPECT_TRUE(probe.scenes.empty());

    // The stored token goes bad and the app starts over (as after a data deletion).
    LocalStorage::SetAccessToken(kBogusToken);
    engine::SceneManager::LoadScene(std::string(kSplashScene));
    ExpectHeldOnTheReloginPopup(client);
    EXPECT_TRUE(probe.scenes.empty());

    ReloginAndReachGame(client);
    EXPECT_EQ(probe.scenes, std::vector<std::string>{"Splash"});

    // The second start-up hooked the blocking overlay no second time: one request, one holder.
    int holdersAtRequest = -1;
    engine::Subscription watch = ServerManager::onRequest.Subscribe([&](bool withBlock) {
        if (withBlock && UIBlock::Instance() != nullptr) holdersAtRequest = UIBlock::Instance()->ShowCount();
    });
    engine::testing::PumpToCompletion(
        client.Host().host, ServerManager::PostDataAsync("/v1/sign/reward", nlohmann::ordered_json(), true));
    EXPECT_EQ(holdersAtRequest, 1);
    EXPECT_FALSE(UIBlock::IsShowing());
}

}  // namespace
}  // namespace tindra::e2e
