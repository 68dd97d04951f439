/*
 * Drives the gifts tab, the invite page and the leaderboard through scene paths and clicks, then
 * compares what the screen shows with the player data held in the client. Other players are signed
 * clients without a screen; they talk to the same server and supply invite codes, rival earners
 * and the server's own figures. The fixture brings up the server, sets its clock and starts the
 * client. A test then enters the gifts tab to obtain its page object, and code submission works on
 * that page.
 */
#include <gtest/gtest.h>
#include <string>

#include "client/community/InviteProtocol.h"
#include "client/community/InviteServerManager.h"
#include "client/community/LeaderBoardItem.h"
#include "client/community/LeaderBoardProtocol.h"
#include "client/community/UIGifts.h"
#include "client/community/UIInviteFriend.h"
#include "client/community/UILeaderBoard.h"
#include "client/rewards/UIRewardPopup.h"
#include "client/state/LocalStorage.h"
#include "client/state/PlayerData.h"
#include "client/ui/UIBase.h"
#include "client/ui/main/UIMainPage.h"
#include "engine/input/InputEvent.h"
#include "engine/platform/Clipboard.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "tests/e2e/support/GameClient.h"
#include "tests/e2e/support/ServerProcess.h"
#include "tests/e2e/support/SigningClient.h"
#include "tests/e2e/support/TestClock.h"

namespace tindra::e2e {
namespace {

constexpr const char* kGifts = "Canvas_Default/UIMainPage/centerScroll/content/UIGifts";
constexpr const char* kGiftsRewardPopup = "Canvas_Popup/UIRewardPopup";
// Built from kGifts, which is a compile-time constant, so it is ready whenever this string is
// initialised.
const std::string kCodeField = std::string(kGifts) + "/InviteCard/inviteCodeBox/inviteInputField";

// A handle that points to nothing yields a marker text, so a comparison fails with a readable
// message and no null is dereferenced.
std::string Shown(engine::Handle<engine::Text> text) {
    return text.Get() ? text.Get()->GetText() : "<missing>";
}

class GiftsE2ETest : public ::testing::Test {
protected:
    GiftsE2ETest() : client(OptionsFor(server)) {
        // The server already runs here, as a member built before the constructor body. Its clock
        // moves before the client starts, so the login falls on the moved time as well.
        MoveServerClockToSafeHour(server);
        client.Start();
    }
    // Brings a started client to the gifts tab and returns the page. It throws on a wrong page
    // type because gtest's ASSERT macros need a function returning void.
    UIGifts& EnterGiftsTab() {
        EXPECT_TRUE(client.PumpUntil(InGame, 60));
        client.Pump(30);
        LocalStorage::SetRateDontShow(true);
        client.Click("Canvas_Default/UIMainPage/bottomBar/toggles/toggleGifts");
        auto* tab = dynamic_cast<UIGifts*>(GameClient::MainPage()->Page(E_MainUI::UIGifts));
        if (tab == nullptr) throw std::runtime_error("the gifts tab is not a UIGifts");
        // The tab can exist before its invite data has arrived. The first test dereferences
        // InviteInfo() straight after this call, hence the wait for a value.
        EXPECT_TRUE(client.PumpUntil([&] { return tab->InviteInfo().has_value(); }));
        client.Pump(30);
        return *tab;
    }
    void SubmitCode(UIGifts& tab, const std::string& code) {
        client.Click(kCodeField);
        // A refused code stays in the field, so without this the next code would be appended to
        // it. Pressing Backspace once for each possible character empties the field whatever its
        // length up to the limit.
        for (int i = 0; i < UIGifts::kCodeMaxLength; ++i)
            client.Host().PressKey(engine::KeyEvent::Key::Backspace);
        client.Host().Type(kCodeField, code);
        client.Pump(40);  // past the button's half-second repeat guard
        // Taken before the click, so that an earlier answer can't satisfy the wait below. If each
        // answer logs one line, the own code waits for the count to pass 0 and the friend's code
        // for it to pass 1.
        const std::size_t answers = InviteAnswers();
        client.Click(kGifts, "inviteSubmitButton");
        // The answer itself is awaited: a fast one may come and go between two frames, before any frame
        // saw the request pending.
        EXPECT_TRUE(client.PumpUntil([&] { return InviteAnswers() > answers && !tab.Requesting(); }));
    }
    // Counts answers by searching the client log for the request path and the word that follows
    // it. If that log wording changes, the count stays put and SubmitCode runs into its time
    // limit.
    std::size_t InviteAnswers() const {
        std::size_t count = 0;
        for (const std::string& line : client.LogLines())
            count += line.find("/v1/invite/reward, result") != std::string::npos ? 1 : 0;
        return count;
    }

    // Members are built in this order and destroyed in reverse: the client's options are made from
    // a running server, and the client is gone before the server goes.
    ServerProcess server;
    GameClient client;
};

// The own code has to be tried first: a refusal leaves the input box open for a second try, while
// an accepted code hides the box.
TEST_F(GiftsE2ETest, AFriendsCodePaysItsBonusTheOwnCodeIsRefusedAndTheInvitePageCopiesTheCode) {
    SigningClient friendPlayer(server);
    friendPlayer.Login("e2e-friend-device", "Friendly Fox");
    const auto friendInfo = friendPlayer.Post<InviteInfoResponse>("/v1/invite/info");
    ASSERT_EQ(friendInfo.code, 0);
    ASSERT_EQ(friendInfo.data.InviteCode.size(), 8u);

    UIGifts& tab = EnterGiftsTab();
    const InviteInfoResponse own = *tab.InviteInfo();
    ASSERT_EQ(own.InviteCode.size(), 8u);
    ASSERT_NE(own.InviteCode, friendInfo.data.InviteCode);
    EXPECT_EQ(Shown(tab.placeholderText), "Get 500 tokens by entering invitation code");
    EXPECT_EQ(Shown(tab.expireText), "Expire in 7 days");
    EXPECT_TRUE(tab.inviteCodeBox.Get()->ActiveInHierarchy());
    EXPECT_TRUE(tab.inviteBGImage.Get()->ActiveInHierarchy()) << "nobody used the new code yet";
    EXPECT_TRUE(client.Screenshot("gifts-tab.png"));
    bool askedOfferWall = false;
    for (const std::string& line : client.LogLines())
        askedOfferWall = askedOfferWall || line.find("/v1/offerwall/draw, form") != std::string::npos;
    EXPECT_TRUE(askedOfferWall) << "entering the tab asks for offer wall results";

    SubmitCode(tab, own.InviteCode);
    EXPECT_TRUE(tab.toastTransform.Get()->ActiveInHierarchy());
    EXPECT_EQ(Shown(tab.toastText), "Sorry, you can't invite yourself.");
    EXPECT_EQ(tab.inviteInputField.Get()->GetText(), own.InviteCode) << "a known refusal keeps the code";

    // Read after the refusal, so the difference checked below belongs to the friend's code alone.
    const int coinsBefore = PlayerData::Instance().Coin().Value();
    SubmitCode(tab, friendInfo.data.InviteCode);
    ASSERT_TRUE(client.PumpUntil([] { return GameClient::FindActive(kGiftsRewardPopup) != nullptr; }));
    client.Pump(kPopupOpeningFrames + 30);
    // Coin() already holds the bonus while the popup is open. ViewCoin(), the shown figure, is
    // compared after the popup has closed and 120 more frames have run.
    EXPECT_EQ(PlayerData::Instance().Coin().Value(), coinsBefore + 500);
    auto* popup = GameClient::FindActive(kGiftsRewardPopup)->GetComponent<UIRewardPopup>();
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->m_rewardList.size(), 1u);
    EXPECT_EQ(popup->m_rewardList[0].count, 500);
    EXPECT_EQ(popup->m_Source, E_InterSource::inviteReward);
    client.Click(std::string(kGiftsRewardPopup) + "/main/buttonRecive");
    ASSERT_TRUE(client.PumpUntil([] { return GameClient::FindActive(kGiftsRewardPopup) == nullptr; }));
    client.Pump(120);
    EXPECT_FALSE(tab.inviteCodeBox.Get()->ActiveInHierarchy()) << "a code is entered once";
    EXPECT_EQ(PlayerData::Instance().ViewCoin().Value(), coinsBefore + 500);

    // The friend now has an invitation to claim, paid by the server.
    const auto friendAfter = friendPlayer.Post<InviteInfoResponse>("/v1/invite/info");
    // Asked anew, since friendInfo is a copy from before the code was used.
    EXPECT_EQ(friendAfter.data.current_invite_count, 1);
    EXPECT_EQ(friendAfter.data.has_invite_reward, 1);

    client.Click(kGifts, "buttonInvite");
    ASSERT_TRUE(client.PumpUntil([] { return UIBase::FindUI<UIInviteFriend>() != nullptr; }));
    client.Pump(30);
    UIInviteFriend& invite = *UIBase::FindUI<UIInviteFriend>();
    EXPECT_EQ(Shown(invite.inviteCodeText), own.InviteCode);
    // Entering a friend's code counts for the friend. Nobody has entered the player's code, so
    // this side still reads 0 of 20.
    EXPECT_EQ(Shown(invite.inviteCountText), "(0/20)");
    EXPECT_EQ(Shown(invite.preInviteEarnCoinText), "1,000");
    EXPECT_TRUE(client.Screenshot("invite-friend.png"));
    // Emptied first, so that text left from earlier can't pass for the copied code.
    engine::Clipboard::SetText("");
    client.Click("Canvas_Window/UIInviteFriend/panel/copyButton");
    EXPECT_EQ(engine::Clipboard::GetText(), own.InviteCode);
    EXPECT_TRUE(
        client.PumpUntil([] { return GameClient::FindActive("Canvas_Popup/UICopyTipPopup") != nullptr; }, 5));
}

// The friend lends the code and later reads the board, but claims nothing. The three expected rows
// are therefore the player and the two later earners.
TEST_F(GiftsE2ETest, TheLeaderboardListsThePlayerFirstWithTheServersFigureAndTheOwnRowWithItsMedal) {
    SigningClient friendPlayer(server);
    friendPlayer.Login("e2e-board-friend", "Board Friend");
    const std::string friendCode = friendPlayer.Post<InviteInfoResponse>("/v1/invite/info").data.InviteCode;

    UIGifts& tab = EnterGiftsTab();
    SubmitCode(tab, friendCode);  // 500 tokens earned today
    ASSERT_TRUE(client.PumpUntil([] { return GameClient::FindActive(kGiftsRewardPopup) != nullptr; }));
    client.Pump(kPopupOpeningFrames + 30);
    client.Click(std::string(kGiftsRewardPopup) + "/main/buttonRecive");
    ASSERT_TRUE(client.PumpUntil([] { return GameClient::FindActive(kGiftsRewardPopup) == nullptr; }));
    client.Pump(60);

    // Two later earners of the same amount: the earlier credit ranks first, so the player stays on top.
    for (const char* name : {"Ruby Star", "Milo Lucky"}) {
        SigningClient other(server);
        other.Login(std::string("e2e-board-") + name, name);
        // These players post the code directly, without a client screen. The credit stays on the
        // server after the signed client goes out of scope at the end of the pass.
        const auto entered =
            other.Post<InviteRewardData>("/v1/invite/reward", InviteRewardRequest{1, friendCode});
        ASSERT_EQ(entered.code, 0) << name;
    }
    const auto board = friendPlayer.Post<LeaderBoardResponse>("/v1/rank/coin");
    ASSERT_EQ(board.code, 0);
    ASSERT_FALSE(board.data.rank_infos.empty());
    // A reference into board, valid as long as board lives. Taking it relies on the check above
    // that the list has a first element.
    const LeaderBoardRankInfo& first = board.data.rank_infos.front();
    EXPECT_EQ(first.name, PlayerData::Instance().Name().Value());
    EXPECT_EQ(board.data.rank_infos.size(), 3u);

    client.Click(kGifts, "buttonLeaderBoard");
    // The page can be up before its rows are filled, and front() below needs at least one row.
    ASSERT_TRUE(client.PumpUntil([] {
        UILeaderBoard* page = UIBase::FindUI<UILeaderBoard>();
        return page != nullptr && !page->Rows().empty();
    }));
    client.Pump(60);
    UILeaderBoard& page = *UIBase::FindUI<UILeaderBoard>();
    ASSERT_EQ(page.Rows().size(), board.data.rank_infos.size());
    LeaderBoardItem& top = page.Rows().front().Require();
    EXPECT_EQ(Shown(top.LblUserName), first.name);
    EXPECT_EQ(Shown(top.LblCoinNum), std::to_string(first.coins));
    EXPECT_GE(first.coins, 500);
    LeaderBoardItem& self = page.SelfRankInfo.Require();
    // Ranks count from 1, so the leader has index 1 and the first medal sprite.
    EXPECT_EQ(self.Index(), 1);
    EXPECT_TRUE(self.ImgIndex.Get()->Owner().ActiveSelf());
    EXPECT_EQ(self.ImgIndex.Get()->GetSprite(), self.FirstSprite);
    EXPECT_EQ(Shown(self.LblCoinNum), std::to_string(first.coins));
    // The remaining time keeps changing, so just the fixed beginning of the label is looked for.
    EXPECT_NE(Shown(page.LblDownTime).find("Contest ends in:<b>"), std::string::npos);
    EXPECT_TRUE(client.Screenshot("leaderboard.png"));
}

}  // namespace
}  // namespace tindra::e2e
