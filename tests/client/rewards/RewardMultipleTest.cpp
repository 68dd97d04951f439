/*
 * Checks the reward multiplier: first its pure calculations, then the whole panel inside a reward
 * popup talking to a loopback server. A tap on the ads button leads to a post to /v1/times/cash,
 * and the reply decides where the reel stops and which cash the popup shows. The tests set the
 * server's answer, tap, and pump the host until a request or event is seen. Waiting goes through
 * PumpUntil wherever the server has to reply, so that network work and game time advance together.
 */
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "client/core/Utility.h"
#include "client/core/startup/RegisterGameComponents.h"
#include "client/rewards/RewardManager.h"
#include "client/rewards/RewardMultiple.h"
#include "client/rewards/UIRewardPopup.h"
#include "client/state/LocalStorage.h"
#include "client/state/PlayerData.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "tests/client/net/GameServerFixture.h"
#include "tests/client/rewards/RewardPopupFixture.h"
#include "tests/client/sdk/AdFakeMediation.h"

namespace tindra::testing {
namespace {

TEST(RewardMultipleReel, TheStopDistanceBringsThePickToCellTwo) {
    // Pins the distance for one fixed set of inputs; the test over the full table below checks
    // where the reel really ends.
    EXPECT_FLOAT_EQ(RewardMultiple::StopDistance(120, 0, 5, 2, -50), 680);
}

TEST(RewardMultipleReel, CellsReadXAndTheValueOrXQuestionMarkForZero) {
    EXPECT_EQ(RewardMultiple::CellText(2), "X2");
    EXPECT_EQ(RewardMultiple::CellText(1.5f), "X1.5");
    EXPECT_EQ(RewardMultiple::CellText(0), "X?");
}

TEST(RewardMultipleReel, RetriesWaitOneSecondDoublingToThirty) {
    std::vector<int> delays;
    // Attempts count from 1. Attempt 5 waits 16000 ms, and attempt 6 would double to 32000 but is
    // held at 30000.
    for (int attempt = 1; attempt <= 8; ++attempt) delays.push_back(RewardMultiple::RetryDelayMs(attempt));
    EXPECT_EQ(delays, (std::vector<int>{1000, 2000, 4000, 8000, 16000, 30000, 30000, 30000}));
}

/// The reward popup against a loopback game server that answers /v1/times/cash from `Answer`.
class MultiplierTest : public GameServerFixture {
protected:
    MultiplierTest() {
        RegisterGameComponents(engine::ComponentRegistry::Global());
        // The table is static state shared by all popups in the process, so the destructor empties
        // it again for the next test.
        RewardManager::cashTimesInfo = ServerLikeTable();
        PlayerData::Instance().ViewCash() = 1.0f;
    }
    ~MultiplierTest() override { RewardManager::cashTimesInfo.clear(); }

    UIRewardPopup& OpenCardCash() {
        engine::Handle<UIRewardPopup> popup = Run(UIRewardPopup::Show(
            std::vector<RewardItem>{{0.1f, E_RewardType::Cash}}, E_InterSource::cardReward, false));
        // One second of frames lets the popup finish its entrance before it is clicked. The
        // timings in the close-button test include this second.
        host.Step(60);
        return popup.Require();
    }
    RewardMultiple& Panel(UIRewardPopup& popup) { return *popup.mutiple.Get(); }
    int TimesRequests() const {
        int count = 0;
        // The comparison adds 1 for a matching path and 0 otherwise, so posts to other endpoints
        // don't count.
        for (const ReceivedPost& post : Received()) count += post.path == "/v1/times/cash";
        return count;
    }
    /// Steps game time by `seconds` in frames, letting the loopback server answer between them.
    void Advance(double seconds) {
        const double until = engine::Time::UnscaledTime() + seconds;
        engine::testing::PumpUntil(host.host, [until] { return engine::Time::UnscaledTime() >= until; });
    }

    std::shared_ptr<FakeMediationAds> ads = std::make_shared<FakeMediationAds>();
    std::shared_ptr<RecordingTracker> tracker = std::make_shared<RecordingTracker>();
    // Built from ads and tracker, so it must stay declared after both.
    UseFakeSdk useFake{ads, tracker};
};

TEST_F(MultiplierTest, ForEveryTableIndexTheReelStopsWithItInCellTwoAndThePopupShowsTheMultipliedCash) {
    const auto table = ServerLikeTable();
    for (std::size_t index = 0; index < table.size(); ++index) {
        // The server's reward is the 0.1 base times the entry: the 1.5 entry gives 0.15, and the
        // popup must then read that amount.
        const float reward = 0.1f * table[index].times;
        Answer([&](const ReceivedPost&) {
            return Envelope(0,
                            {{"current_cash", 5.0f}, {"times", table[index].times}, {"reward_cash", reward}});
        });
        UIRewardPopup& popup = OpenCardCash();
        RewardMultiple& panel = Panel(popup);
        ASSERT_TRUE(panel.Owner().ActiveInHierarchy());
        std::string cellTwoAtStop;
        auto seen = panel.OnMultiple.Subscribe([&](const CashTimesResponse&) {
            // Cell two is read inside the event, at the moment the reel reports its result. The
            // filled string also ends the wait below.
            cellTwoAtStop = engine::testing::TestHost::ReadText(std::string(kRewardPopup) +
                                                                "/main/mutiple/barParent/bar/cell2");
        });
        host.Click(std::string(kRewardPopup) + "/main/mutiple/adsButton");
        ASSERT_TRUE(engine::testing::PumpUntil(host.host, [&] { return !cellTwoAtStop.empty(); })) << index;
        EXPECT_EQ(cellTwoAtStop, RewardMultiple::CellText(table[index].times)) << index;
        // The stored balance takes the server's current_cash of 5 as it stands; the reward is not
        // added on top.
        EXPECT_FLOAT_EQ(PlayerData::Instance().Cash().Value(), 5.0f);
        host.Step(60);
        EXPECT_EQ(engine::testing::TestHost::ReadText(std::string(kRewardPopup) +
                                                      "/main/rewardsContainer/moneyReward/Text"),
                  "+ " + Utility::GetNumberWithDot(reward, true));
        // The qualified call runs the base class's Close directly and skips any override in
        // UIRewardPopup, so the popup goes away without its own closing steps.
        popup.UIBasePopup::Close();
        host.Step(2);
    }
}

TEST_F(MultiplierTest, TheFirstCardIsFreeAndLaterOnesNeedAVideoWithACloseButtonFadingIn) {
    // A total of 0 makes this the first card: no video mark and no close button.
    LocalStorage::SetTotalScratchedCard(0);
    UIRewardPopup& free = OpenCardCash();
    EXPECT_FALSE(Panel(free).rvImage.Get()->ActiveSelf());
    EXPECT_FALSE(Panel(free).buttonClose.Get()->Owner().ActiveSelf());
    free.UIBasePopup::Close();
    host.Step(2);

    LocalStorage::SetTotalScratchedCard(1);
    UIRewardPopup& paid = OpenCardCash();
    RewardMultiple& panel = Panel(paid);
    EXPECT_TRUE(panel.rvImage.Get()->ActiveSelf());
    auto* fade = panel.buttonClose.Get()->Owner().GetComponent<engine::CanvasGroup>();
    ASSERT_NE(fade, nullptr);
    // Time since opening is 1 s here, 2 s after the first Advance, 4 s after the second and 5.5 s
    // after the third. The button must be nearly invisible now, partly faded at 4 s and solid at
    // 5.5 s.
    EXPECT_LT(fade->Alpha(), 0.05f);
    host.Click(std::string(kRewardPopup) + "/main/mutiple/adsButton");  // no video watched: nothing starts
    Advance(1.0);
    EXPECT_FALSE(panel.m_Watched);
    EXPECT_EQ(TimesRequests(), 0);
    Advance(2.0);  // 4 s after opening: fading in
    EXPECT_GT(fade->Alpha(), 0.0f);
    EXPECT_LT(fade->Alpha(), 1.0f);
    Advance(1.5);
    EXPECT_FLOAT_EQ(fade->Alpha(), 1.0f);
    host.Click(std::string(kRewardPopup) + "/main/mutiple/buttonClose");
    EXPECT_FALSE(panel.Owner().ActiveSelf());
}

TEST_F(MultiplierTest, AFailingServerIsAskedAgainAfterPacedPausesAndNeverAfterAnInvalidToken) {
    // Code 1 is a failure worth retrying, unlike code 1000 further down.
    Answer([](const ReceivedPost&) { return Envelope(1); });
    UIRewardPopup& popup = OpenCardCash();
    host.Click(std::string(kRewardPopup) + "/main/mutiple/adsButton");
    // The game time of each request as the client sees it arrive; a gap is the pause plus one round trip.
    std::vector<double> sent;
    ASSERT_TRUE(engine::testing::PumpUntil(host.host, [&] {
        while (static_cast<int>(sent.size()) < TimesRequests()) sent.push_back(engine::Time::UnscaledTime());
        return sent.size() == 8;
    }));
    // Eight requests leave seven gaps, and the pauses add up to 91 s of game time. The lower bound
    // proves the wait, and the extra second above it allows for the round trip.
    const std::vector<double> pauses{1, 2, 4, 8, 16, 30, 30};
    for (std::size_t i = 0; i < pauses.size(); ++i) {
        const double gap = sent[i + 1] - sent[i];
        EXPECT_GE(gap, pauses[i]) << "before request " << i + 2;
        EXPECT_LT(gap, pauses[i] + 1.0) << "before request " << i + 2;
    }
    EXPECT_TRUE(popup.mutiple.Get()->m_Watched);
    Answer([](const ReceivedPost&) { return Envelope(1000); });
    // The next pause is 30 s, so 31 s is enough for the ninth request, which gets code 1000. The
    // following 120 s would hold several more retries if that code did not end them.
    Advance(31.0);
    EXPECT_EQ(TimesRequests(), 9);
    Advance(120.0);
    EXPECT_EQ(TimesRequests(), 9);
}

}  // namespace
}  // namespace tindra::testing
