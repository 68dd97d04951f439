/*
 * Runs FacebookBinding::Run from login to final popup and checks what the player sees, what is
 * stored locally and what was posted. The server's answers depend on bindCode and infoCode, which
 * a test sets before it starts the flow. Bind code 0 leads on to a refresh through /v1/info, 1001
 * to a choice between two accounts, and the other codes tried here to a popup. The choice tests
 * then click through that popup and check which account's state is left on the device.
 */
#include <chrono>
#include <gtest/gtest.h>
#include <string>
#include <thread>

#include "client/account/ChoosePlayerToggle.h"
#include "client/account/FacebookBinding.h"
#include "client/core/GameConsts.h"
#include "client/core/GameUtility.h"
#include "client/core/GlobalEvents.h"
#include "client/core/Utility.h"
#include "client/net/ServerManager.h"
#include "client/state/LocalStorage.h"
#include "client/ui/UIBlock.h"
#include "engine/core/Time.h"
#include "engine/net/NetworkReachability.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/client/account/BindingFixture.h"

namespace tindra::testing {
namespace {

using engine::testing::TestHost;

// Data sent with code 1001. The two accounts differ in name, coins and cash, so a label filled
// from the wrong side shows up as a wrong value.
const nlohmann::ordered_json kAccounts = {
    {"bind_info",
     {{"name", "Ann Facebook"}, {"avatar", "0"}, {"current_coins", 12345}, {"current_cash", 1.5}}},
    {"guess_info",
     {{"name", "Tindra_123456"}, {"avatar", "0"}, {"current_coins", 7}, {"current_cash", 0.25}}}};

class FacebookBindingTest : public BindingFixture {
protected:
    FacebookBindingTest() {
        m_FBLogins = GlobalEvents::OnFBLogin.Subscribe([this] { ++fbLogins; });
        // The handler reads both codes when a post arrives, not when it is installed, so a test
        // can change them between two runs.
        Answer([this](const ReceivedPost& post) {
            if (post.path == "/v1/user/bind")
                return Envelope(bindCode, bindCode == 1001 ? kAccounts : nlohmann::ordered_json::object());
            if (post.path == "/v1/user/login") return Envelope(0, {{"token", "fb-token"}});
            if (post.path == "/v1/info")
                return Envelope(infoCode, {{"user_info",
                                            {{"name", "Ann Facebook"},
                                             {"account_type", 1},
                                             {"first_login_time", kServerTime - 100}}}});
            return Envelope(0);
        });
    }

    // Keeps overwriting the result so that the latest match wins. Without a match the caller gets
    // a default-constructed post, so a test that must tell "not sent" from "sent with an empty
    // field" also checks the path or the count.
    ReceivedPost Last(const std::string& path) const {
        ReceivedPost found;
        for (const ReceivedPost& post : Received())
            if (post.path == path) found = post;
        return found;
    }
    std::string Text(const std::string& toggle, const std::string& child) const {
        return TestHost::ReadText(std::string(kChoosePopup) + "/main/toggles/" + toggle + "/" + child);
    }
    /// Binds into the choose popup and lets its opening animation end.
    void BindIntoChoice() {
        bindCode = 1001;
        Run(FacebookBinding::Run());
        host.Step(45);
        ASSERT_TRUE(Open(kChoosePopup));
    }

    int bindCode = 0;
    int infoCode = 0;
    int fbLogins = 0;

private:
    engine::Subscription m_FBLogins;
};

TEST_F(FacebookBindingTest, ACancelledFailedOrIdlessLoginShowsTheFailedPopupAndSendsNoBind) {
    struct Case {
        const char* what;
        bool cancelled;
        const char* error;
        const char* userId;
    };
    // One thing is wrong in each case. The first two carry a usable id, so only the cancel flag or
    // the error text can make them fail; the third is neither cancelled nor in error and lacks
    // just the id.
    for (const Case& c : {Case{"cancel", true, "", "fb-1"}, Case{"error", false, "denied", "fb-1"},
                          Case{"no user_id", false, "", ""}}) {
        // Drops the "fb-1" login from the fixture and whatever the previous case left in fields
        // that are not set below.
        fake->login = {};
        fake->login.cancelled = c.cancelled;
        fake->login.error = c.error;
        fake->login.user_id = c.userId;
        Run(FacebookBinding::Run());
        EXPECT_FALSE(UIBlock::IsShowing()) << c.what;
        EXPECT_TRUE(Open(kFailedPopup)) << c.what;
        EXPECT_EQ(Count("/v1/user/bind"), 0) << c.what;
        EXPECT_EQ(LocalStorage::FaceBookId(), "") << c.what;
        // The popup has to be closed before the next case, otherwise that case would find this one
        // still open and pass its check without showing anything itself.
        host.Step(45);
        host.Click(std::string(kFailedPopup) + "/main/okButton");
        host.Step(2);
        EXPECT_FALSE(Open(kFailedPopup)) << c.what << ": OK closes it";
    }
}

TEST_F(FacebookBindingTest, WithoutANetworkTheTipsPopupOpensAndNoLoginStarts) {
    engine::NetworkReachability::SetOverride(false);
    Run(FacebookBinding::Run());
    EXPECT_TRUE(Open(kTipsPopup));
    EXPECT_FALSE(Open(kFailedPopup));
    // The counter rises inside the provider's login call, so zero means the network check came
    // before the SDK was asked.
    EXPECT_EQ(fake->logins, 0);
}

TEST_F(FacebookBindingTest, CodeZeroRefreshesOnceStoresTheIdAndRaisesTheLoginEventOnce) {
    Run(FacebookBinding::Run());
    ReceivedPost bind = Last("/v1/user/bind");
    EXPECT_EQ(bind.Field("account"), "fb-1");
    EXPECT_EQ(bind.Field("account_type"), "1");
    // This name comes from the provider's answer to the name query, so the query must have
    // finished before the bind was posted.
    EXPECT_EQ(bind.Field("name"), "Fake Name");
    // The picture address is built from the id and travels as Base64 text.
    EXPECT_EQ(bind.Field("avatar"), Utility::Base64Encode(GameUtility::GetFBAvatarUrl("fb-1")));
    EXPECT_EQ(Count("/v1/info"), 1);
    EXPECT_EQ(LocalStorage::FaceBookId(), "fb-1");
    EXPECT_EQ(fbLogins, 1);
    EXPECT_FALSE(Open(kFailedPopup));
    EXPECT_FALSE(UIBlock::IsShowing());
}

TEST_F(FacebookBindingTest, ARefreshFailingSixTimesIsPacedThenShowsTheFailedPopupAndKeepsNoId) {
    // The bind itself still succeeds with code 0; just the refresh after it is refused. The id may
    // be stored and the login event raised only after a refresh that worked.
    infoCode = 5;
    const double start = engine::Time::UnscaledTime();
    Run(FacebookBinding::Run());
    const double took = engine::Time::UnscaledTime() - start;
    EXPECT_EQ(Count("/v1/info"), FacebookBinding::kInfoAttempts);
    // Six attempts have five pauses between them, each twice as long as the one before: 1 + 2 + 4
    // + 8 + 16 = 31 s on the engine's clock. The upper bound leaves the rest of the flow less than
    // two seconds and would catch a further pause of 32 s after the last attempt.
    EXPECT_GE(took, 31.0) << "pauses of 1, 2, 4, 8 and 16 s";
    EXPECT_LT(took, 33.0);
    EXPECT_TRUE(Open(kFailedPopup));
    EXPECT_EQ(LocalStorage::FaceBookId(), "");
    EXPECT_EQ(fbLogins, 0);
}

TEST_F(FacebookBindingTest, OtherCodesShowTheFailedPopupAndARejectedTokenOnlyTheReloginPopup) {
    bindCode = 1023;
    Run(FacebookBinding::Run());
    EXPECT_TRUE(Open(kFailedPopup));
    // Closes the popup of the first run, so that the check after the second run speaks about code
    // 1000 alone.
    host.Step(45);
    host.Click(std::string(kFailedPopup) + "/main/okButton");
    host.Step(2);

    bindCode = 1000;
    Run(FacebookBinding::Run());
    EXPECT_TRUE(Open("Canvas_Popup/UIReloginPopup"));
    EXPECT_FALSE(Open(kFailedPopup));
    EXPECT_FALSE(Open(kTipsPopup));
    EXPECT_EQ(LocalStorage::FaceBookId(), "");
}

TEST_F(FacebookBindingTest, AlreadyBoundFillsTheChoiceFromBothAccounts) {
    BindIntoChoice();
    EXPECT_EQ(Text("fbToggle", "TextName"), "Ann Facebook");
    EXPECT_EQ(Text("fbToggle", "TextName1"), "Ann Facebook");
    // Coins are shown with a thousands separator and no decimals, cash with two: 12345 becomes
    // "12,345" and 1.5 becomes "1.50".
    EXPECT_EQ(Text("fbToggle", "Coin/TextCoin"), "12,345");
    EXPECT_EQ(Text("fbToggle", "Cash/TextCash"), "1.50");
    EXPECT_EQ(Text("guestToggle", "TextName"), "Tindra_123456");
    EXPECT_EQ(Text("guestToggle", "Coin/TextCoin"), "7");
    EXPECT_EQ(Text("guestToggle", "Cash/TextCash"), "0.25");
    // The bind answer alone fills the popup; nothing is refreshed while the player has yet to
    // choose.
    EXPECT_EQ(Count("/v1/info"), 0);
}

TEST_F(FacebookBindingTest, TheToggleLookFollowsTheSelection) {
    BindIntoChoice();
    auto nameColor = [](const std::string& toggle) {
        return TestHost::Require(std::string(kChoosePopup) + "/main/toggles/" + toggle + "/TextName")
            .GetComponent<engine::Text>()
            ->Color();
    };
    auto coinSprite = [](const std::string& toggle) {
        return TestHost::Require(std::string(kChoosePopup) + "/main/toggles/" + toggle + "/Coin")
            .GetComponent<engine::Image>()
            ->GetSprite();
    };
    const ChoosePlayerToggle& look = *TestHost::Require(std::string(kChoosePopup) + "/main/toggles/fbToggle")
                                          .GetComponent<ChoosePlayerToggle>();
    // With equal sprites the comparisons below would hold whichever toggle was selected.
    ASSERT_NE(look.coinSelectSprite, look.coinNormalSprite);
    EXPECT_EQ(nameColor("fbToggle"), engine::Color::White());
    EXPECT_EQ(nameColor("guestToggle"), engine::Color::Black());
    EXPECT_EQ(coinSprite("fbToggle"), look.coinSelectSprite);
    EXPECT_EQ(coinSprite("guestToggle"), look.coinNormalSprite);

    host.Click(std::string(kChoosePopup) + "/main/toggles/guestToggle");
    host.Step(2);
    EXPECT_EQ(nameColor("fbToggle"), engine::Color::Black());
    EXPECT_EQ(nameColor("guestToggle"), engine::Color::White());
    EXPECT_EQ(coinSprite("fbToggle"), look.coinNormalSprite);
    EXPECT_EQ(coinSprite("guestToggle"), look.coinSelectSprite);
}

TEST_F(FacebookBindingTest, KeepingTheGuestChangesNothingLocally) {
    // Marker values that a cleared store would lose. Choosing the guest must leave both as they
    // are set here, and must not load the splash scene.
    ServerManager::SetAccessToken("guest-token");
    LocalStorage::SetTotalLoginDay(3);
    BindIntoChoice();
    host.Click(std::string(kChoosePopup) + "/main/toggles/guestToggle");
    host.Step(2);
    host.Click(std::string(kChoosePopup) + "/main/playButton");
    host.Step(2);
    EXPECT_FALSE(Open(kChoosePopup));
    EXPECT_EQ(LocalStorage::FaceBookId(), "");
    EXPECT_EQ(ServerManager::AccessToken(), "guest-token");
    EXPECT_EQ(LocalStorage::TotalLoginDay(), 3);
    EXPECT_EQ(splashLoads, 0);
}

TEST_F(FacebookBindingTest, TakingTheFacebookAccountClearsTheStoreTokenIncludedAndLogsInWithTheId) {
    ServerManager::SetAccessToken("guest-token");
    LocalStorage::SetTotalLoginDay(3);
    BindIntoChoice();
    // No toggle is clicked first, because the popup opens with the Facebook side selected.
    host.Click(std::string(kChoosePopup) + "/main/playButton");
    host.Step(2);
    EXPECT_EQ(splashLoads, 1);
    // The id and the two tutorial marks must be present after the clear, while the login days fall
    // from 3 to 0 and the guest's token is gone.
    EXPECT_EQ(LocalStorage::FaceBookId(), "fb-1");
    EXPECT_TRUE(LocalStorage::GoldTutorialShowed());
    EXPECT_TRUE(LocalStorage::ScratchTutorialShowed());
    EXPECT_EQ(LocalStorage::TotalLoginDay(), 0);
    EXPECT_EQ(ServerManager::AccessToken(), "");

    // Shows that the next login works from what the choice left behind: it has to post the stored
    // id as its account.
    Run(ServerManager::LoginAsync(""));
    ReceivedPost login = Last("/v1/user/login");
    EXPECT_EQ(login.path, "/v1/user/login") << "the guest's token would have skipped the login";
    EXPECT_EQ(login.Field("account"), "fb-1");
    EXPECT_EQ(login.Field("account_type"), "1");
}

TEST_F(FacebookBindingTest, TheWaitForTheNetworkBeforeTheNameEndsAfterThirtySeconds) {
    // The hook runs inside the login call, so the network is still there for the check at the
    // start of the flow and gone when the name would be queried.
    fake->onLogin = [] { engine::NetworkReachability::SetOverride(false); };
    // Spawned rather than run to its end, because the test has to look at the UI block in the
    // middle of the wait.
    engine::Spawn(scope, FacebookBinding::Run());
    // Sixty steps make one second. After 29 * 60 = 1740 steps the wait is just short of its limit,
    // and 120 more bring it to 31 s, just past it.
    host.Step(29 * 60);
    EXPECT_TRUE(UIBlock::IsShowing()) << "still waiting";
    host.Step(2 * 60);
    EXPECT_FALSE(UIBlock::IsShowing()) << "the login part ended without the name";
    engine::NetworkReachability::SetOverride(true);
    // The bind goes out over loopback in real time.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The short sleep gives the server's thread time to work between steps, and the deadline turns
    // a bind that never arrives into a failed check instead of a hang.
    while (Count("/v1/user/bind") == 0 && std::chrono::steady_clock::now() < until) {
        host.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_EQ(Count("/v1/user/bind"), 1);
    // A missing name does not stop the bind: no query was made even after the network returned,
    // and the post carries an empty name.
    EXPECT_TRUE(fake->queries.empty());
    EXPECT_EQ(Last("/v1/user/bind").Field("name"), "");
}

}  // namespace
}  // namespace tindra::testing
