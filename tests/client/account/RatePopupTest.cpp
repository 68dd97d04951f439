/*
 * Checks when the rating popup follows a cash reward and what its buttons store or open.
 * CloseCashReward plays the trigger by opening a reward and closing it. Whether the popup then
 * appears depends on values in LocalStorage: the first-reward mark, today's shown status, the star
 * count and the flag against asking again. Tests write some of these directly to reach the state
 * they need, and a replaced URL launcher records store links instead of opening them.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "client/account/UIRatePopup.h"
#include "client/core/GameConsts.h"
#include "client/rewards/RewardRating.h"
#include "client/state/LocalStorage.h"
#include "engine/platform/OpenUrl.h"
#include "engine/ui/Image.h"
#include "tests/client/rewards/RewardPopupFixture.h"
#include "tests/support/LogCapture.h"

namespace tindra::testing {
namespace {

constexpr const char* kRate = "Canvas_Popup/UIRatePopup";

class RatingTest : public RewardPopupFixture {
protected:
    RatingTest() {
        SyncServerClock();
        // Starts from a copy of the current settings so that just the store page changes.
        Settings settings = GameConsts::CurrentSettings();
        settings.storePageUrl = "https://store.example/app/tindra";
        GameConsts::Use(settings);
        engine::SetUrlLauncher([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }
    // The launcher captures this fixture, so it has to be removed before the fixture is gone.
    ~RatingTest() override { engine::SetUrlLauncher({}); }

    static bool RateOpen() {
        engine::GameObject* popup = engine::testing::TestHost::Find(kRate);
        return popup != nullptr && popup->ActiveInHierarchy();
    }
    /// Opens a cash reward and closes it; true when the rating popup came up afterwards.
    bool CloseCashReward() {
        Open({{0.05f, E_RewardType::Cash}}, E_InterSource::wheelReward);
        game.Click(std::string(kRewardPopup) + "/main/buttonRecive");
        // When no rating popup is due, the condition stays false until the limit of 600 runs out.
        // A false result therefore means that none came up within that time, and the tests that
        // expect false are the slow ones.
        game.RunUntil([] { return PopupGone() && RateOpen(); }, 600);
        return RateOpen();
    }
    void TapAfterCloseShows(const std::string& below) {
        // The close button is inactive when the popup opens, so a tap has to wait for it. The
        // argument names the child of the popup's main node to tap.
        ASSERT_TRUE(game.RunUntil(
            [] {
                return engine::testing::TestHost::Require(std::string(kRate) + "/main/closeButton")
                    .ActiveSelf();
            },
            400));
        game.Click(std::string(kRate) + "/main/" + below);
    }

    std::vector<std::string> opened;
};

TEST_F(RatingTest, TheFirstCashRewardNeverAsksTheNextAsksOnceAndNotAgainThatDay) {
    EXPECT_FALSE(CloseCashReward());
    // The first reward only leaves this mark. Other tests set it to 1 themselves so that their
    // first reward already asks.
    EXPECT_EQ(LocalStorage::FirstCashReward(), 1);
    EXPECT_TRUE(CloseCashReward());
    // The status is kept per day, and 1 is what holds back the two further rewards below.
    EXPECT_EQ(LocalStorage::GetRateCurrentShowStatus(RewardRating::Today()), 1);
    TapAfterCloseShows("closeButton");
    ASSERT_TRUE(game.RunUntil([] { return !RateOpen(); }, 60));
    EXPECT_FALSE(CloseCashReward());
    EXPECT_FALSE(CloseCashReward());
}

TEST_F(RatingTest, TheCloseButtonComesAfterThreeSecondsAndNoStarIsIgnored) {
    LocalStorage::SetFirstCashReward(1);
    ASSERT_TRUE(CloseCashReward());
    // At 60 steps a second, 150 steps are 2.5 s, so the button must still be hidden. The 5 and 40
    // steps further down bring the total to 195, or 3.25 s, when it must be there.
    game.Step(150);
    EXPECT_FALSE(engine::testing::TestHost::Require(std::string(kRate) + "/main/closeButton").ActiveSelf());
    // No star has been chosen yet, so this tap must leave the popup open.
    game.Click(std::string(kRate) + "/main/rateButton");
    game.Step(5);
    EXPECT_TRUE(RateOpen());
    game.Step(40);
    EXPECT_TRUE(engine::testing::TestHost::Require(std::string(kRate) + "/main/closeButton").ActiveSelf());
}

TEST_F(RatingTest, FourStarsStoreFourAndOpenNothingFiveOpenTheStorePage) {
    struct Case {
        int stars;
        std::vector<std::string> urls;
    };
    for (const Case& c : {Case{4, {}}, Case{5, {"https://store.example/app/tindra"}}}) {
        opened.clear();
        LocalStorage::SetFirstCashReward(1);
        // The previous case marked today as asked, and without this reset the second case would
        // get no popup. The four stars stored by the first case do not prevent it from asking
        // again.
        LocalStorage::SetRateCurrentShowStatus(RewardRating::Today(), 0);
        ASSERT_TRUE(CloseCashReward()) << c.stars;
        // Three stars are tapped first so that the stored count shows the last tap deciding, for
        // example 3 and then 4 stores 4.
        game.Click(std::string(kRate) + "/main/stars/star3");
        game.Step(40);
        game.Click(std::string(kRate) + "/main/stars/star" + std::to_string(c.stars));
        game.Step(40);
        game.Click(std::string(kRate) + "/main/rateButton");
        ASSERT_TRUE(game.RunUntil([] { return !RateOpen(); }, 60));
        EXPECT_EQ(LocalStorage::RateStarCount(), c.stars);
        EXPECT_EQ(opened, c.urls);
    }
    // After five stars it never asks again, even on a new day.
    LocalStorage::SetRateCurrentShowStatus(RewardRating::Today(), 0);
    // The first-reward mark is set and today's status was just reset, which leaves the stored five
    // stars as the reason for not asking.
    EXPECT_FALSE(CloseCashReward());
}

TEST_F(RatingTest, ThreeStarsThenOneLeaveOnlyTheFirstOn) {
    LocalStorage::SetFirstCashReward(1);
    ASSERT_TRUE(CloseCashReward());
    game.Step(40);
    game.Click(std::string(kRate) + "/main/stars/star3");
    game.Step(2);
    game.Click(std::string(kRate) + "/main/stars/star1");
    game.Step(2);
    for (int star = 1; star <= 5; ++star) {
        const std::string path = std::string(kRate) + "/main/stars/star" + std::to_string(star);
        const float alpha = engine::testing::TestHost::Require(path).GetComponent<engine::Image>()->Color().a;
        // A star counts as on when its alpha is above 0.9. Stars two and three must go dark again
        // after the second tap, not merely stay as the first tap left them.
        EXPECT_EQ(alpha > 0.9f, star == 1) << "star " << star;
    }
}

TEST_F(RatingTest, FiveStarsWithoutAStorePageSettingLogAnErrorAndOpenNothing) {
    Settings settings = GameConsts::CurrentSettings();
    settings.storePageUrl.clear();
    GameConsts::Use(settings);
    // Capturing begins before the popup opens, so the error logged on the way to the store page is
    // counted.
    engine::testing::LogCapture errors;
    LocalStorage::SetFirstCashReward(1);
    ASSERT_TRUE(CloseCashReward());
    game.Step(40);
    game.Click(std::string(kRate) + "/main/stars/star5");
    game.Step(2);
    game.Click(std::string(kRate) + "/main/rateButton");
    ASSERT_TRUE(game.RunUntil([] { return !RateOpen(); }, 60));
    // The rating is kept and the popup closes even though there is no page to open.
    EXPECT_EQ(LocalStorage::RateStarCount(), 5);
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(errors.Count(engine::LogType::Error, "No store page"), 1) << "an error, not silence";
}

TEST_F(RatingTest, DontAskAgainThenCloseIsStoredAndNeverAsksAgain) {
    LocalStorage::SetFirstCashReward(1);
    ASSERT_TRUE(CloseCashReward());
    game.Step(40);  // the opening animation
    game.Click(std::string(kRate) + "/main/dontShowButton");
    TapAfterCloseShows("closeButton");
    ASSERT_TRUE(game.RunUntil([] { return !RateOpen(); }, 60));
    EXPECT_TRUE(LocalStorage::RateDontShow());
    // With today's status reset, only the stored flag can keep the popup away.
    LocalStorage::SetRateCurrentShowStatus(RewardRating::Today(), 0);
    EXPECT_FALSE(CloseCashReward());
}

}  // namespace
}  // namespace tindra::testing
