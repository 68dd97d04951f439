/*
 * Checks when the check-in popup opens by itself once the main page is up. StartMainPage puts the
 * claim and tutorial state in place before it opens the page. With a claim open, the popup comes
 * at once if the gold tutorial was seen, and otherwise after the first advertisement closes.
 */
#include <gtest/gtest.h>

#include "client/community/CheckInData.h"
#include "client/community/UICheckInPopup.h"
#include "client/ui/UIManager.h"
#include "client/ui/main/UIMainPage.h"
#include "tests/client/sdk/AdTestFixture.h"

namespace tindra::testing {
namespace {

class CheckInAfterLoginTest : public AdFixture {
protected:
    void StartMainPage(int canSign, bool tutorialShown) {
        CheckInInfo info;
        info.can_sign = canSign;
        // Two days already claimed make day 3 the next one, the value the tests expect from
        // CurrentDay.
        info.already_sign_day = 2;
        CheckInData::Instance().InitServerData(info);
        LocalStorage::SetGoldTutorialShowed(tutorialShown);
        auto page = engine::testing::RunToCompletion(game.host, UIManager::OpenUIAsync<UIMainPage>());
        ASSERT_TRUE(game.RunUntil([&] { return page.Get() && page.Get()->Interactable(); }, 300));
    }
    static UICheckInPopup* Popup() { return UIManager::FindUI<UICheckInPopup>(); }
};

TEST_F(CheckInAfterLoginTest, AnOpenClaimShowsTheNextDayAtOnceOnceTheGoldTutorialWasSeen) {
    StartMainPage(1, true);
    ASSERT_TRUE(game.RunUntil([] { return Popup() != nullptr; }, 60));
    EXPECT_EQ(Popup()->CurrentDay(), 3);
}

TEST_F(CheckInAfterLoginTest, WithoutTheTutorialThePopupWaitsForTheFirstAdvertisementToClose) {
    StartMainPage(1, false);
    game.Step(120);
    EXPECT_EQ(Popup(), nullptr);
    // Starts as true so that the check below also fails if the closed state is never reported. The
    // popup must come after that report, not be there already.
    bool openAtClose = true;
    auto watch = SdkBrenn::SetAdStateListener([&](E_AdState state, E_AdType) {
        if (state == E_AdState::Closed) openAtClose = Popup() != nullptr;
    });
    ads->SetLoaded("Inter_win", true);
    SdkBrenn::ShowAd(E_AdPlacement::Inter_win);
    ASSERT_TRUE(PumpUntil([] { return Popup() != nullptr; }));
    EXPECT_FALSE(openAtClose);
    EXPECT_EQ(Popup()->CurrentDay(), 3);

    // Only the first advertisement: a second one opens nothing more.
    Popup()->Close();
    game.Step(5);
    // Nothing was claimed in between, so this shows that the wait for an advertisement is used up
    // by the first.
    ads->SetLoaded("Inter_win", true);
    SdkBrenn::ShowAd(E_AdPlacement::Inter_win);
    game.Step(120);
    EXPECT_EQ(Popup(), nullptr);
}

TEST_F(CheckInAfterLoginTest, AClaimedDayOpensNothing) {
    StartMainPage(0, true);
    game.Step(120);
    EXPECT_EQ(Popup(), nullptr);
}

}  // namespace
}  // namespace tindra::testing
