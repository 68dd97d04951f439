/*
 * Checks the invitation texts and the gifts tab, from the server's invitation state to the visible
 * boxes, buttons, messages and reward popups. The fixture answers by path from replies that a test
 * may replace, OpenTab brings up the main page and waits for the tab to load its info, and the
 * tests then call the tab's click handlers or press buttons on screen. The replies are read on the
 * server's thread while the test runs frames, so results are awaited with Settle instead of being
 * read at once.
 */
#include <atomic>
#include <gtest/gtest.h>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "client/community/InviteServerManager.h"
#include "client/community/UIGifts.h"
#include "client/community/UIInviteFriend.h"
#include "client/core/GlobalEvents.h"
#include "client/net/ServerManager.h"
#include "client/rewards/UIRewardPopup.h"
#include "client/state/PlayerData.h"
#include "client/ui/UIManager.h"
#include "client/ui/UITipsPopup.h"
#include "client/ui/main/UIMainPage.h"
#include "engine/platform/ApplicationFocus.h"
#include "engine/platform/Clipboard.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "tests/client/community/CommunityFixture.h"

namespace tindra::testing {
namespace {

using nlohmann::ordered_json;

// Zero gives an empty string rather than "0", and sentences built around the amount keep their
// surrounding spaces.
TEST(InviteTexts, TokenAmountsAreGroupedWithoutDecimalsAndZeroIsLeftOut) {
    EXPECT_EQ(InviteServerManager::FormatTokens(1000), "1,000");
    EXPECT_EQ(InviteServerManager::FormatTokens(500), "500");
    EXPECT_EQ(InviteServerManager::FormatTokens(1234567), "1,234,567");
    EXPECT_EQ(InviteServerManager::FormatTokens(0), "");
}

// Three codes have fixed texts that override the server's message; 2000 stands for a code without
// one, which shows the message as sent.
TEST(InviteTexts, TheRefusalsOfACodeReadExactlyAsWritten) {
    // The escaped bytes are the UTF-8 form of the curly apostrophe. The text for 1009 uses the
    // plain ASCII one, so the two must not be unified.
    EXPECT_EQ(InviteServerManager::RefusalText(1005, "ignored"),
              "Sorry, this invitation code doesn\xE2\x80\x99t exist.");
    EXPECT_EQ(InviteServerManager::RefusalText(1006, "ignored"),
              "Sorry, this code\xE2\x80\x99s invitation number has\nreached the maximum.");
    EXPECT_EQ(InviteServerManager::RefusalText(1009, "ignored"), "Sorry, you can't invite yourself.");
    EXPECT_EQ(InviteServerManager::RefusalText(2000, "X"), "X");
}

// Builds the invitation state. A non-zero canEnter offers the box for a friend's code, and a
// non-zero waiting offers the claim button for a reward already earned; the inviter's own reward
// is fixed at 1000.
ordered_json Info(int current, int max, int canEnter, int waiting, float bonus = 500) {
    return {{"invite_reward_type", 0},    {"invite_reward", 1000},        {"be_invited_reward_type", 0},
            {"be_invited_reward", bonus}, {"max_invite_count", max},      {"current_invite_count", current},
            {"InviteCode", "ABCD2345"},   {"has_invite_reward", waiting}, {"has_be_invite_reward", canEnter},
            {"invite_expire_day", 5}};
}

// The first argument is the coin balance after payment and the second the amount paid: Paid(1500,
// 500) means 500 were won and the player now has 1500.
ordered_json Paid(int coins, float reward) {
    return {{"current_coins", coins},   {"current_cash", 0}, {"type", 1},
            {"reward_type", 0},         {"reward", reward},  {"new_invite_count", 1},
            {"current_invite_count", 1}};
}

/// The main page with the real gifts tab against the loopback server.
class GiftsTabTest : public CommunityFixture {
protected:
    GiftsTabTest() {
        Answer([this](const ReceivedPost& post) {
            // The handler runs on the server's thread, so it takes the lock that SetReply also
            // takes before swapping the reward reply.
            std::lock_guard<std::mutex> lock(mutex);
            if (post.path == "/v1/info")
                return Envelope(0, {{"user_info", {{"first_login_time", kServerTime}}}});
            if (post.path == "/v1/invite/info") return info;
            if (post.path == "/v1/invite/reward") {
                // Submitting a friend's code and claiming one's own reward share this path. The
                // recorded code tells them apart, since a claim records an empty string.
                rewardCodes.push_back(post.Field("invite_code"));
                return reward;
            }
            return Envelope(0);
        });
    }
    // Opens the main page and returns its gifts tab once the page accepts input and the info
    // answer has been handled. User info is fetched first if none is held yet.
    UIGifts& OpenTab() {
        if (ServerManager::LastUserInfo() == nullptr) Run(ServerManager::GetUserInfoAsync(false));
        // Counted before the page opens, because a test may open the tab more than once. The wait
        // then asks for exactly one further info request.
        const int asked = Count("/v1/invite/info");
        main = Run(UIManager::OpenUIAsync<UIMainPage>());
        EXPECT_TRUE(Settle([&] {
            auto* gifts = dynamic_cast<UIGifts*>(main.Require().Page(E_MainUI::UIGifts));
            return main.Require().Interactable() && Count("/v1/invite/info") == asked + 1 &&
                   gifts != nullptr && gifts->InviteInfo().has_value() == infoExpected;
        }));
        host.Step(5);
        auto* gifts = dynamic_cast<UIGifts*>(main.Require().Page(E_MainUI::UIGifts));
        if (gifts == nullptr) throw std::runtime_error("the gifts tab is not a UIGifts");
        return *gifts;
    }
    // Takes effect for the next reward request, so it has to be called before the click that sends
    // it.
    void SetReply(ServerReply reply) {
        std::lock_guard<std::mutex> lock(mutex);
        this->reward = std::move(reply);
    }
    // Expects the request to be under way as soon as the click handler returns. It therefore suits
    // non-empty codes with loaded info; the tests where nothing is sent call the handler directly.
    void Submit(UIGifts& tab, const std::string& code) {
        tab.inviteInputField.Require().SetText(code);
        tab.OnInviteSubmitClick();
        EXPECT_TRUE(tab.Requesting());
        Settle([&] { return !tab.Requesting(); });
    }
    static std::string Text(engine::Handle<engine::Text> text) { return text.Require().GetText(); }
    static bool Active(engine::GameObject& object) { return object.ActiveInHierarchy(); }

    std::mutex mutex;
    ServerReply info = Envelope(0, Info(3, 20, 1, 0));
    ServerReply reward = Envelope(0, Paid(1500, 500));
    std::vector<std::string> rewardCodes;
    // Set to false before OpenTab when the info request is meant to be refused; otherwise the wait
    // would run to its time limit and fail.
    bool infoExpected = true;
    engine::Handle<UIMainPage> main;
};

TEST_F(GiftsTabTest, TheTabStartShowsTheInvitationStateAsTheServerGivesIt) {
    struct Case {
        ordered_json info;
        bool codeBox, invite, claim;
        std::string placeholder;
    };
    const std::vector<Case> cases = {
        {Info(3, 20, 1, 0, 1000), true, true, false, "Get 1,000 tokens by entering invitation code"},
        {Info(20, 20, 0, 1, 0), false, false, true, "Get  tokens by entering invitation code"}};
    for (const Case& c : cases) {
        info = Envelope(0, c.info);
        UIGifts& tab = OpenTab();
        EXPECT_EQ(Text(tab.placeholderText), c.placeholder);
        EXPECT_EQ(Text(tab.expireText), "Expire in 5 days");
        EXPECT_EQ(Active(tab.inviteCodeBox.Require()), c.codeBox);
        EXPECT_EQ(Active(tab.buttonInvite.Require().Owner()), c.invite)
            << "current = max hides the invite button";
        EXPECT_EQ(Active(tab.inviteRewardButton.Require().Owner()), c.claim);
        EXPECT_EQ(Active(tab.inviteBGImage.Require()), !c.claim);
        EXPECT_TRUE(Active(tab.buttonLuckyWinner.Require().Owner()));
        // Closing the page makes the next OpenTab build it anew and ask for the info of the next
        // case.
        main.Require().Close();
        host.Step(3);
    }
}

TEST_F(GiftsTabTest, WithoutTheInfoTheInviteButtonsDoNothing) {
    info = Envelope(1012);
    infoExpected = false;
    UIGifts& tab = OpenTab();
    EXPECT_FALSE(tab.InviteInfo().has_value());
    // A valid code is entered so that the missing info is what stops the submit, not an empty
    // field.
    tab.inviteInputField.Require().SetText("ABCD2345");
    tab.OnInviteSubmitClick();
    tab.OnInviteClick();
    host.Step(10);
    EXPECT_EQ(Count("/v1/invite/reward"), 0);
    EXPECT_FALSE(Shown("Canvas_Window/UIInviteFriend"));
}

TEST_F(GiftsTabTest, AnEmptyFieldSendsNoRequest) {
    UIGifts& tab = OpenTab();
    // The info is loaded and the box is usable here, which leaves the empty field as the reason no
    // request goes out.
    tab.OnInviteSubmitClick();
    host.Step(10);
    EXPECT_EQ(Count("/v1/invite/reward"), 0);
}

TEST_F(GiftsTabTest, RefusedCodesShowTheirMessageForASecondAndAHalfAndOnlyUnknownCodesClearTheField) {
    UIGifts& tab = OpenTab();
    struct Case {
        int code;
        std::string msg, shown;
        bool cleared;
    };
    // For the three known codes the field keeps what was typed, so the player can correct it. The
    // code without a fixed text shows the server's message and clears the field.
    const std::vector<Case> cases = {{1005, "", std::string(InviteServerManager::kUnknownCodeText), false},
                                     {1006, "", std::string(InviteServerManager::kFullCodeText), false},
                                     {1009, "", std::string(InviteServerManager::kOwnCodeText), false},
                                     {2000, "X", "X", true}};
    for (const Case& c : cases) {
        SetReply(Envelope(ordered_json{{"code", c.code}, {"t", kServerTime}, {"msg", c.msg}, {"data", {}}}));
        Submit(tab, "QQQQ7777");
        EXPECT_TRUE(Active(tab.toastTransform.Require())) << c.code;
        EXPECT_EQ(Text(tab.toastText), c.shown) << c.code;
        EXPECT_EQ(tab.inviteInputField.Require().GetText(), c.cleared ? "" : "QQQQ7777") << c.code;
        // One long frame just past the display time is enough to hide the message before the next
        // case.
        host.Step(1, UIGifts::kToastSeconds + 0.05);
        EXPECT_FALSE(Active(tab.toastTransform.Require())) << c.code;
    }
    EXPECT_EQ(rewardCodes.back(), "QQQQ7777");
    EXPECT_TRUE(Active(tab.inviteCodeBox.Require())) << "a refusal keeps the box";
}

// After two steps of 1.0 s the first message is 2.0 s old and the second 1.0 s. It must still be
// visible then, and gone at 1.6 s, so the time counts from the latest message.
TEST_F(GiftsTabTest, ANewMessageRestartsItsTime) {
    UIGifts& tab = OpenTab();
    tab.ShowToast("first");
    host.Step(1, 1.0);
    tab.ShowToast("second");
    host.Step(1, 1.0);
    EXPECT_TRUE(Active(tab.toastTransform.Require()));
    EXPECT_EQ(Text(tab.toastText), "second");
    host.Step(1, 0.6);
    EXPECT_FALSE(Active(tab.toastTransform.Require()));
}

TEST_F(GiftsTabTest, AnAcceptedCodePaysThroughTheRewardPopupAndThenHidesTheBox) {
    UIGifts& tab = OpenTab();
    SetReply(Envelope(0, Paid(1500, 500)));
    Submit(tab, "ABCD2345");
    ASSERT_TRUE(Settle([&] { return Shown("Canvas_Popup/UIRewardPopup"); }));
    // The balance is already updated while the reward popup is open; just the hiding of the box
    // waits for the popup to close.
    EXPECT_EQ(PlayerData::Instance().Coin().Value(), 1500);
    EXPECT_TRUE(Active(tab.inviteCodeBox.Require())) << "hidden only once the popup is closed";
    host.Step(60);
    host.Click("Canvas_Popup/UIRewardPopup/main/buttonRecive");
    ASSERT_TRUE(
        Settle([&] { return engine::testing::TestHost::Find("Canvas_Popup/UIRewardPopup") == nullptr; }));
    host.Step(5);
    EXPECT_FALSE(Active(tab.inviteCodeBox.Require()));
}

TEST_F(GiftsTabTest, AClaimSwapsTheClaimButtonForTheBackgroundAndALostConnectionShowsTheTips) {
    info = Envelope(0, Info(3, 20, 0, 1));
    UIGifts& tab = OpenTab();
    // An HTTP 500 with no body is treated as a lost connection, unlike a refusal, which arrives as
    // an envelope with its own code.
    SetReply(ServerReply{500, ""});
    tab.OnInviteRewardClick();
    ASSERT_TRUE(Settle([&] { return Shown(kCommunityTipsPopup); }));
    EXPECT_TRUE(Active(tab.inviteRewardButton.Require().Owner())) << "a failure leaves the tab unchanged";
    host.Click(std::string(kCommunityTipsPopup) + "/main/actionButton");
    host.Step(10);

    SetReply(Envelope(0, Paid(4000, 2000)));
    tab.OnInviteRewardClick();
    ASSERT_TRUE(Settle([&] { return Shown("Canvas_Popup/UIRewardPopup"); }));
    // The claim sends no invitation code, which is how it differs from a submit on the same path.
    EXPECT_EQ(rewardCodes.back(), "");
    host.Step(60);
    host.Click("Canvas_Popup/UIRewardPopup/main/buttonRecive");
    ASSERT_TRUE(
        Settle([&] { return engine::testing::TestHost::Find("Canvas_Popup/UIRewardPopup") == nullptr; }));
    host.Step(5);
    // Once the popup is closed the claim button is gone and the background is back, so the same
    // reward is no longer offered.
    EXPECT_FALSE(Active(tab.inviteRewardButton.Require().Owner()));
    EXPECT_TRUE(Active(tab.inviteBGImage.Require()));
}

TEST_F(GiftsTabTest, RegainedFocusMakesTheOfferWallButtonUsableOnlyWhileTheTabIsShown) {
    UIGifts& tab = OpenTab();
    engine::Button& offers = tab.buttonGifts.Require();
    // Disabled by hand so that a change made by the focus event can be seen.
    offers.SetInteractable(false);
    engine::testing::TestHost::Push(engine::WindowEvent{engine::WindowEvent::Kind::FocusGained});
    host.Step(2);
    EXPECT_FALSE(offers.Interactable()) << "another tab is shown";
    // OpenTab leaves another tab in front. The same focus event has an effect after the switch,
    // because the tab is then the current page.
    main.Require().SwitchTo(E_MainUI::UIGifts);
    host.Step(3);
    EXPECT_TRUE(tab.IsCurrentPage);
    engine::testing::TestHost::Push(engine::WindowEvent{engine::WindowEvent::Kind::FocusGained});
    host.Step(2);
    EXPECT_TRUE(offers.Interactable());
}

TEST_F(GiftsTabTest, OfferWallTokensArriveInTheRewardPopup) {
    OpenTab();
    // The amount arrives through a global event, with no reward reply from the server, and becomes
    // a single coin entry of 300 in the popup.
    GlobalEvents::OnOfferWallAddCoin.Raise(300);
    ASSERT_TRUE(Settle([&] { return Shown("Canvas_Popup/UIRewardPopup"); }));
    auto* popup =
        engine::testing::TestHost::Require("Canvas_Popup/UIRewardPopup").GetComponent<UIRewardPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->m_Source, E_InterSource::offerWallReward);
    ASSERT_EQ(popup->m_rewardList.size(), 1u);
    EXPECT_EQ(popup->m_rewardList[0].count, 300);
    EXPECT_EQ(popup->m_rewardList[0].Type(), E_RewardType::Coin);
}

TEST_F(GiftsTabTest, TheInvitePageShowsTheCodeAndCopiesItToTheClipboard) {
    // The page is filled from the info the tab already holds: 1,000 is the inviter's reward, 500
    // the friend's bonus, and 3 of 20 the invitations used.
    info = Envelope(0, Info(3, 20, 1, 0, 500));
    UIGifts& tab = OpenTab();
    tab.OnInviteClick();
    ASSERT_TRUE(Settle([&] { return Shown("Canvas_Window/UIInviteFriend"); }));
    auto* page =
        engine::testing::TestHost::Require("Canvas_Window/UIInviteFriend").GetComponent<UIInviteFriend>();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Text(page->preInviteEarnCoinText), "1,000");
    EXPECT_EQ(Text(page->inviteCountText), "(3/20)");
    EXPECT_EQ(Text(page->inviteDescText), "The friends you invited can also\n get 500 tokens");
    EXPECT_EQ(Text(page->inviteCodeText), "ABCD2345");
    // Emptied first so that text left on the clipboard by an earlier copy cannot satisfy the
    // check.
    engine::Clipboard::SetText("");
    host.Click(page->copyButton.Require().Owner());
    host.Step(2);
    EXPECT_EQ(engine::Clipboard::GetText(), "ABCD2345");
    ASSERT_TRUE(Settle([&] { return Shown("Canvas_Popup/UICopyTipPopup"); }));
    EXPECT_EQ(engine::testing::TestHost::ReadText("Canvas_Popup/UICopyTipPopup/main/contentText"),
              "Copy Successful!");
    // The popup must survive the first 1.0 s and be gone after another 0.6 s, which places its
    // closing between those two moments.
    host.Step(1, 1.0);
    EXPECT_TRUE(Shown("Canvas_Popup/UICopyTipPopup"));
    host.Step(1, 0.6);
    host.Step(3);
    EXPECT_FALSE(Shown("Canvas_Popup/UICopyTipPopup")) << "closed after 1500 ms";
}

}  // namespace
}  // namespace tindra::testing
