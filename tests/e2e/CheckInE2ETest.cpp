/*
 * Plays a new player's first check-in from start to finish against a real server: the popup opens
 * after login, the claim leads to the reward popup, and closing that brings the coins to the top
 * bar. The result is compared in three places, the server's record, the client's player data and
 * the text on screen, which must all agree.
 */
#include <gtest/gtest.h>
#include <optional>
#include <string>

#include "client/community/CheckInData.h"
#include "client/community/UICheckInPopup.h"
#include "client/core/Utility.h"
#include "client/net/LoginProtocol.h"
#include "client/net/ServerManager.h"
#include "client/rewards/UIRewardPopup.h"
#include "client/state/LocalStorage.h"
#include "client/state/PlayerData.h"
#include "client/ui/UIBase.h"
#include "tests/e2e/support/GameClient.h"
#include "tests/e2e/support/ServerProcess.h"
#include "tests/e2e/support/TestClock.h"

namespace tindra::e2e {
namespace {

constexpr const char* kCheckIn = "Canvas_Popup/UICheckInPopup";
constexpr const char* kRewardPopup = "Canvas_Popup/UIRewardPopup";

TEST(CheckInE2E, ANewPlayerClaimsDayOneFromThePopupAfterLoginAndTheTopBarShowsTheHundredTokens) {
    ServerProcess server;
    MoveServerClockToSafeHour(server);
    GameClient client(OptionsFor(server));
    // Both flags are stored before the client starts, so they already hold when the main page
    // decides what to open.
    LocalStorage::SetGoldTutorialShowed(true);
    LocalStorage::SetRateDontShow(true);
    client.Start();
    ASSERT_TRUE(client.PumpUntil(InGame, 60));
    ASSERT_TRUE(client.PumpUntil([] { return GameClient::FindActive(kCheckIn) != nullptr; }, 30));
    client.Pump(kPopupOpeningFrames + 15);
    EXPECT_EQ(CheckInData::Instance().CheckInDay().Value(), 0);
    EXPECT_EQ(GameClient::TextOf(kCheckIn, "buttonText"), "Claim");
    EXPECT_EQ(GameClient::TextOf(std::string(kCheckIn) + "/main/tiles/checkInItem1", "coinValueText"),
              "+100");
    EXPECT_TRUE(client.Screenshot("checkin-day1.png"));
    // The reward is measured against this balance, so the test does not depend on what a new
    // account starts with.
    const int before = PlayerData::Instance().ViewCoin().Value();

    client.Click(std::string(kCheckIn) + "/main/claimButton");
    ASSERT_TRUE(client.PumpUntil([] { return GameClient::FindActive(kRewardPopup) != nullptr; }));
    EXPECT_EQ(GameClient::FindActive(kCheckIn), nullptr);
    client.Pump(kPopupOpeningFrames + 30);
    const UIRewardPopup* reward = UIBase::FindUI<UIRewardPopup>();
    ASSERT_NE(reward, nullptr);
    ASSERT_EQ(reward->m_rewardList.size(), 1u);
    EXPECT_FLOAT_EQ(reward->m_rewardList[0].count, 100.0f);
    client.Click(std::string(kRewardPopup) + "/main/buttonRecive");
    ASSERT_TRUE(client.PumpUntil([] { return GameClient::FindActive(kRewardPopup) == nullptr; }));
    // Gives the shown balance 180 frames to settle before it is compared with the server's.
    client.Pump(180);

    // Asked from the server afresh, so the checks below compare with what it holds and not with
    // the client's own sum.
    const LoginProtocol::InfoResponse held = client.ServerInfo();
    EXPECT_EQ(held.user_info.coins, before + 100);
    EXPECT_EQ(held.sign_info.can_sign, 0);
    EXPECT_EQ(held.sign_info.already_sign_day, 1);
    EXPECT_EQ(PlayerData::Instance().ViewCoin().Value(), held.user_info.coins);
    EXPECT_EQ(GameClient::TextOf("Canvas_Default/UIMainPage", "textCoin"),
              Utility::GetNumberWithDot(static_cast<float>(held.user_info.coins), false));
}

}  // namespace
}  // namespace tindra::e2e
