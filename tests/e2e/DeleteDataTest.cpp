/*
 * Exercises the deletion of a player's data from the side bar with a real server: confirmed,
 * cancelled, and with the server gone. Each test reaches the main page, opens the confirm popup
 * through the side bar, and then compares tokens, stored times and the scene with what they were
 * before. A confirmed deletion returns to the splash scene and logs in again as a new account on
 * the same device, a cancelled one sends no request, and a failed one keeps the token until the
 * server itself refuses it.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>

#include "client/core/Utility.h"
#include "client/net/LoginProtocol.h"
#include "client/net/ServerManager.h"
#include "client/state/LocalStorage.h"
#include "client/ui/main/UIMainPage.h"
#include "engine/async/TaskScope.h"
#include "tests/e2e/support/GameClient.h"
#include "tests/e2e/support/ServerProcess.h"
#include "tests/e2e/support/TestClock.h"

namespace tindra::e2e {
namespace {

constexpr const char* kConfirm = "Canvas_Popup/UIConfirmPopup";
constexpr const char* kSideBar = "Canvas_Window/UISideBar";

// The order matters: the main page is looked up only once the game scene is reached.
bool MainPageReady() {
    return InGame() && GameClient::MainPage()->Interactable();
}

// The answer is written through the pointer when the request completes, so the string must outlive
// the task. The test takes an empty string to mean that no answer has come yet.
engine::Task<void> ClaimCheckIn(std::string* answer) {
    *answer =
        co_await ServerManager::PostDataAsync("/v1/sign/reward", nlohmann::ordered_json::object(), false);
}

class DeleteDataTest : public ::testing::Test {
protected:
    void SetUp() override { MoveServerClockToSafeHour(m_Server); }

    void StartAndReachMainPage(GameClient& client) {
        client.Start();
        ASSERT_TRUE(client.PumpUntil(MainPageReady, 60.0));
        client.Pump(5);
    }
    /// Opens the side bar and taps "Delete my data", as a player would.
    void AskToDelete(GameClient& client) {
        client.Click("Canvas_Default/UIMainPage/topbar/buttonSidebar");
        client.Pump(40);
        client.Click(kSideBar, "buttonDeleteData");
        ASSERT_TRUE(client.PumpUntil([] { return GameClient::FindActive(kConfirm) != nullptr; }));
        client.Pump(kPopupOpeningFrames);
    }

    ServerProcess m_Server;
};

TEST_F(DeleteDataTest, ConfirmingEmptiesTheStoreStartsOverAndTheSameDeviceGetsANewAccount) {
    GameClient client(OptionsFor(m_Server));
    StartAndReachMainPage(client);
    // A copy, since the login after the deletion replaces the stored answer and the two are
    // compared at the end.
    const LoginProtocol::InfoResponse fresh = *ServerManager::LastUserInfo();
    ASSERT_EQ(fresh.sign_info.can_sign, 1);
    // The account earns its first check-in, so a new one can be told apart.
    std::string claim;
    // Declared after the string the task writes to, and therefore destroyed before it.
    engine::TaskScope scope;
    engine::Spawn(scope, ClaimCheckIn(&claim));
    ASSERT_TRUE(client.PumpUntil([&] { return !claim.empty(); }));
    // An answer without a code reads as -1 and fails like a refusal.
    ASSERT_EQ(nlohmann::json::parse(claim).value("code", -1), 0) << claim;
    const std::string oldToken = LocalStorage::AccessToken();
    const std::string device = Utility::GetDeviceId();
    ASSERT_NE(ToTicks(LocalStorage::ThisLoginTime()), 0) << "the login keeps its time in the plain store";

    AskToDelete(client);
    client.Click(kConfirm, "buttonConfirm");
    // The scene has to be seen here first: the main page is still ready right after the click, and
    // waiting for it at once could end before the restart.
    ASSERT_TRUE(client.PumpUntil([] { return GameClient::SceneName() == "Splash"; }));
    EXPECT_EQ(ToTicks(LocalStorage::ThisLoginTime()), 0) << "the plain store was emptied";

    ASSERT_TRUE(client.PumpUntil(MainPageReady, 60.0)) << "the game starts over";
    EXPECT_EQ(Utility::GetDeviceId(), device);
    const std::string newToken = LocalStorage::AccessToken();
    EXPECT_FALSE(newToken.empty());
    EXPECT_NE(newToken, oldToken);
    const LoginProtocol::InfoResponse renewed = *ServerManager::LastUserInfo();
    // The old account had used up its check-in, so an open one proves that the device was not
    // simply logged in to it again.
    EXPECT_EQ(renewed.sign_info.can_sign, 1) << "a new account: its first check-in is open again";
    EXPECT_EQ(renewed.sign_info.already_sign_day, 0);
    EXPECT_EQ(renewed.user_info.coins, fresh.user_info.coins);
    EXPECT_FLOAT_EQ(renewed.user_info.cash, fresh.user_info.cash);
}

TEST_F(DeleteDataTest, CancelOrTheBackKeyChangesNothing) {
    GameClient client(OptionsFor(m_Server));
    StartAndReachMainPage(client);
    const std::string token = LocalStorage::AccessToken();
    const DateTime loginTime = LocalStorage::ThisLoginTime();
    // The number of log lines so far. Only lines after this point are searched for a delete
    // request, so nothing from the start of the game counts.
    const long requests = client.LogLines().size();

    AskToDelete(client);
    client.Click(kConfirm, "buttonCancel");
    client.Pump(30);
    EXPECT_EQ(GameClient::FindActive(kConfirm), nullptr);
    EXPECT_NE(GameClient::FindActive(kSideBar), nullptr) << "back in the side bar";
    // The first cancel closed only the popup; the back key now closes the side bar, and neither
    // may leave the game scene.
    client.Host().PressKey(engine::KeyEvent::Key::Back);
    client.Pump(40);

    EXPECT_EQ(GameClient::SceneName(), "Game");
    EXPECT_EQ(LocalStorage::AccessToken(), token);
    EXPECT_EQ(LocalStorage::ThisLoginTime(), loginTime);
    long deletes = 0;
    const auto lines = client.LogLines();
    for (std::size_t i = static_cast<std::size_t>(requests); i < lines.size(); ++i)
        deletes += lines[i].find("/v1/test/user/delete") != std::string::npos ? 1 : 0;
    EXPECT_EQ(deletes, 0);
}

TEST_F(DeleteDataTest, WithTheServerStoppedTheTipsOpenWithTheTokenKeptAndRetryShowsTheServersRefusal) {
    GameClient client(OptionsFor(m_Server));
    StartAndReachMainPage(client);
    const std::string token = LocalStorage::AccessToken();

    AskToDelete(client);
    // Stopped only once the question is open, so the failing request is the deletion and not one
    // needed to get there.
    m_Server.Stop();
    client.Click(kConfirm, "buttonConfirm");
    ASSERT_TRUE(client.PumpUntil([] { return GameClient::FindActive(kTips) != nullptr; }));
    client.Pump(kPopupOpeningFrames);
    EXPECT_EQ(GameClient::SceneName(), "Game");
    EXPECT_EQ(LocalStorage::AccessToken(), token);

    // A fresh database does not know the token: Retry sends again and the refusal is shown.
    m_Server.Restart();
    client.Click(kTips, "actionButton");
    constexpr const char* kAlert = "Canvas_Popup/UIToastPopup";
    ASSERT_TRUE(client.PumpUntil([] { return GameClient::FindActive(kAlert) != nullptr; }));
    client.Pump(kPopupOpeningFrames);
    EXPECT_EQ(GameClient::TextOf(kAlert, "PopupTitle"), "Your data could not be deleted.");
    EXPECT_FALSE(GameClient::TextOf(kAlert, "PopupMessage").empty()) << "the server's message";
    // Unlike the lost connection, the server's refusal does clear the token. The player is told by
    // this alert alone, without the relogin popup, and its button leads back to the splash scene.
    EXPECT_TRUE(LocalStorage::AccessToken().empty());
    EXPECT_TRUE(GameClient::FindActive("Canvas_Popup/UIReloginPopup") == nullptr);
    client.Click(kAlert, "BtnAction");
    ASSERT_TRUE(client.PumpUntil([] { return GameClient::SceneName() == "Splash"; }));
}

}  // namespace
}  // namespace tindra::e2e
