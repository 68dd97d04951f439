/*
 * Checks that the multiplier reel in the reward popup lands on the value the server picked, and
 * that the shown cash rises by the multiplied amount. The test first finishes scratch cards
 * through direct requests until one pays cash, then opens the popup for that amount, starts the
 * reel and waits for its event. The server's cash and the shown cash are kept apart until the
 * popup closes.
 */
#include <deque>
#include <gtest/gtest.h>
#include <optional>
#include <string>

#include "client/core/Utility.h"
#include "client/net/ServerManager.h"
#include "client/rewards/RewardMultiple.h"
#include "client/rewards/UIRewardPopup.h"
#include "client/scratch/ScratchProtocol.h"
#include "client/state/LocalStorage.h"
#include "client/state/PlayerData.h"
#include "tests/e2e/support/GameClient.h"
#include "tests/e2e/support/ServerProcess.h"
#include "tests/e2e/support/TestClock.h"

namespace tindra::e2e {
namespace {

using ScratchProtocol::CardInfo;
using ScratchProtocol::ScratchRequest;
using ScratchProtocol::ScratchResponse;

// Sends one scratch request and hands back its data. A refusal throws, because the function
// returns a value and can't use ASSERT, and the data of a refused request is of no use to the
// caller.
ScratchResponse Scratch(GameClient& client, E_ScratchDataUpdateMode mode) {
    auto envelope = client.Await(ServerManager::PostDataAsync<ScratchResponse>(
        "/v1/scratch/action", ScratchRequest{static_cast<int32_t>(mode), 0}, false));
    if (envelope.code != 0) throw std::runtime_error("scratch refused: " + envelope.msg);
    return envelope.data;
}

TEST(MultiplierE2E, TheReelStopsOnTheServersPickAndClosingRaisesTheShownCashByTheMultipliedReward) {
    // Seeded, so the batch of cards is the same on every run and pays cash within ten.
    ServerProcess server("e2e-salt-0123456789abcdef01234567", {"--seed", "7"});
    MoveServerClockToSafeHour(server);
    GameClient client(OptionsFor(server));
    client.Start();
    ASSERT_TRUE(client.PumpUntil(InGame, 60));
    client.Pump(30);
    LocalStorage::SetTotalScratchedCard(0);  // the first card reward multiplies without a video
    LocalStorage::SetRateDontShow(true);

    // Finish cards as the scratch screen would until one pays cash (a repeat within 2 s settles nothing).
    std::deque<CardInfo> queue;
    for (const CardInfo& card : Scratch(client, E_ScratchDataUpdateMode::Get).card_list)
        queue.push_back(card);
    float cardCash = 0;
    // Stops at the first card that pays, or after ten. The front card is the one being finished;
    // cards that come with the answer join the back, so the order matches the server's.
    for (int finished = 0; finished < 10 && cardCash <= 0; ++finished) {
        ASSERT_FALSE(queue.empty());
        const CardInfo card = queue.front();
        queue.pop_front();
        // Three seconds are past the 2-second limit for repeats, so this finish is settled.
        AdvanceServerClock(server, 3);
        ScratchResponse answer = Scratch(client, E_ScratchDataUpdateMode::Finish);
        PlayerData::Instance().Cash() = answer.user_info.current_cash;
        for (const CardInfo& next : answer.card_list) queue.push_back(next);
        cardCash = card.result.cash_reward;
    }
    ASSERT_GT(cardCash, 0) << "no card of the batch paid cash";
    // Cash() already includes the card's reward, so the shown amount is put back to what it was
    // before. With 1.25 in cash and a reward of 0.25, the popup opens over 1.00.
    PlayerData::Instance().ViewCash() = PlayerData::Instance().Cash().Value() - cardCash;
    const float shownBefore = PlayerData::Instance().ViewCash().Value();

    engine::Handle<UIRewardPopup> popup = client.Await(UIRewardPopup::Show(
        std::vector<RewardItem>{{cardCash, E_RewardType::Cash}}, E_InterSource::cardReward, false));
    client.Pump(kPopupOpeningFrames + 30);
    RewardMultiple* reel = popup.Get()->mutiple.Get();
    ASSERT_NE(reel, nullptr);
    std::optional<CashTimesResponse> picked;
    std::string cellTwo;
    // The cell text is read inside the callback, at the moment the reel reports its result. The
    // lambda writes to locals by reference, so both are declared before the subscription.
    auto seen = reel->OnMultiple.Subscribe([&](const CashTimesResponse& response) {
        picked = response;
        cellTwo = GameClient::TextOf("Canvas_Popup/UIRewardPopup/main/mutiple/barParent/bar", "cell2");
    });
    client.Click("Canvas_Popup/UIRewardPopup/main/mutiple/adsButton");
    // The simulated video and the reel take their real time; a loaded machine stretches both.
    ASSERT_TRUE(client.PumpUntil([&] { return picked.has_value(); }, 90.0));
    EXPECT_EQ(cellTwo, RewardMultiple::CellText(picked->times));
    // The tolerance is just over one cent, which leaves room for rounding the product to cents.
    EXPECT_NEAR(picked->reward_cash, cardCash * picked->times, 0.011f);
    client.Pump(60);
    EXPECT_EQ(GameClient::TextOf("Canvas_Popup/UIRewardPopup/main/rewardsContainer/moneyReward", "Text"),
              "+ " + Utility::GetNumberWithDot(picked->reward_cash, true));

    client.Click("Canvas_Popup/UIRewardPopup/main/buttonRecive");
    ASSERT_TRUE(
        client.PumpUntil([] { return GameClient::FindActive("Canvas_Popup/UIRewardPopup") == nullptr; }));
    client.Pump(120);
    // Continuing the example, a multiplier of 2 turns 0.25 into 0.50 and the shown cash goes from
    // 1.00 to 1.50: the multiplied reward replaces the plain one and isn't added to it.
    EXPECT_FLOAT_EQ(PlayerData::Instance().ViewCash().Value(), shownBefore + picked->reward_cash);
    EXPECT_FLOAT_EQ(PlayerData::Instance().Cash().Value(), picked->current_cash);
}

}  // namespace
}  // namespace tindra::e2e
