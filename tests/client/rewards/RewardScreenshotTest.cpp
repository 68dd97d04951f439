/*
 * Renders each reward layout, the spinning multiplier reel and the rating popup, and saves every
 * one as a picture. The fixture opens storage in a temporary folder, sets balances and opens the
 * main page, then the test shows the popup for its case and steps past the entrance. The reel and
 * rating cases need extra steps to reach the state worth showing. The checks are coarse: they
 * prove that something was drawn, not that it looks right.
 */
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "client/account/UIRatePopup.h"
#include "client/core/startup/RegisterGameComponents.h"
#include "client/rewards/RewardManager.h"
#include "client/rewards/RewardMultiple.h"
#include "client/rewards/UIRewardPopup.h"
#include "client/state/LocalStorage.h"
#include "client/state/PlayerData.h"
#include "client/ui/UIManager.h"
#include "client/ui/main/UIMainPage.h"
#include "engine/assets/ComponentRegistry.h"
#include "tests/client/rewards/RewardPopupFixture.h"
#include "tests/client/sdk/AdFakeMediation.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestHost.h"

namespace tindra::testing {
namespace {

using engine::testing::RunToCompletion;
using Type = E_RewardType;

enum class Shot { Single, List, Cards, Multiplier, Rate };

// file is the picture's name in the output folder, so it must differ between cases that share one;
// name becomes the test's suffix and must be unique too.
struct ShotCase {
    Shot shot;
    const char* file;
    const char* name;
};

/// Renders the reward and rating popups over the main page with the software renderer: into
/// $TINDRA_SCREENSHOT_DIR when set (docs/screenshots), otherwise into a temp folder.
class RewardScreenshotTest : public ::testing::TestWithParam<ShotCase> {
protected:
    RewardScreenshotTest() {
        RegisterGameComponents(engine::ComponentRegistry::Global());
        // Storage is opened on the temporary folder before the page is shown, which keeps the test
        // away from real saved data.
        LocalStorage::Open(m_Temp.Path());
        RewardManager::cashTimesInfo = ServerLikeTable();
        PlayerData::Instance().ViewCash() = 12.40f;
        PlayerData::Instance().ViewCoin() = 15320;
        (void)RunToCompletion(host.host, UIManager::OpenUIAsync<UIMainPage>());
    }
    ~RewardScreenshotTest() override {
        RewardManager::cashTimesInfo.clear();
        // Runs before the members are destroyed, so storage is closed while its folder still
        // exists.
        LocalStorage::Close();
    }
    std::filesystem::path Output(const char* file) {
        const char* dir = std::getenv("TINDRA_SCREENSHOT_DIR");
        // An unset variable gives a null pointer, which must not reach the path constructor.
        std::filesystem::path folder = dir != nullptr ? std::filesystem::path(dir) : m_Temp.Path();
        std::filesystem::create_directories(folder);
        return folder / file;
    }
    void Show(std::vector<RewardItem> items, E_InterSource source) {
        (void)RunToCompletion(host.host, UIRewardPopup::Show(std::move(items), source, false));
    }

    engine::testing::TempFolder m_Temp;
    std::shared_ptr<FakeMediationAds> ads = std::make_shared<FakeMediationAds>();
    std::shared_ptr<RecordingTracker> tracker = std::make_shared<RecordingTracker>();
    UseFakeSdk useFake{ads, tracker};
    // Declared last, so it is built once the fake ads are in place and is destroyed before them.
    // It uses the software renderer because the test reads pixels back.
    engine::testing::TestHost host{
        {.width = 720, .height = 1280, .renderer = engine::RendererKind::Software}};
};

TEST_P(RewardScreenshotTest, ThePopupRendersOverTheMainPageAndSavesAPicture) {
    const ShotCase& shot = GetParam();
    switch (shot.shot) {
        case Shot::Single:
            Show({{0.1f, Type::Cash}}, E_InterSource::wheelReward);
            break;
        case Shot::List:
            Show({{0.05f, Type::Cash}, {20, Type::Coin}, {1, Type::FreeSpin}}, E_InterSource::signReward);
            break;
        case Shot::Cards:
            Show({{10, Type::ScratchCard}}, E_InterSource::taskReward);
            break;
        case Shot::Multiplier:
            Show({{0.1f, Type::Cash}}, E_InterSource::cardReward);
            break;
        case Shot::Rate:
            (void)RunToCompletion(host.host, UIRatePopup::ShowRate());
            break;
    }
    host.Step(60);  // past the entrance
    if (shot.shot == Shot::Multiplier) {
        // The reel at full speed, as while the server picks the multiplier.
        auto* popup = UIBase::FindUI<UIRewardPopup>();
        ASSERT_NE(popup, nullptr);
        RewardMultiple& reel = *popup->mutiple.Get();
        // The state is set by hand, so the reel starts without a tap or a server reply. After 45
        // steps it must have moved from Start to Loop on its own.
        reel.m_State = RewardMultiple::E_BarState::Start;
        host.Step(45);
        EXPECT_EQ(reel.m_State, RewardMultiple::E_BarState::Loop);
    }
    if (shot.shot == Shot::Rate) {
        // Picks a star first, then waits 200 frames, about 3.3 s, so that the close button is in
        // the picture.
        host.Click("Canvas_Popup/UIRatePopup/main/stars/star4");
        host.Step(200);  // the close button shows after 3 s
    }
    const std::filesystem::path path = Output(shot.file);
    ASSERT_TRUE(host.Screenshot(path));
    // A picture of one flat colour would fail the second check: the screen centre, covered by the
    // popup, must differ from a point near the corner.
    EXPECT_GT(std::filesystem::file_size(path), 1000u);
    EXPECT_NE(host.PixelAt({360, 640}), host.PixelAt({20, 20}));
}

INSTANTIATE_TEST_SUITE_P(Rewards, RewardScreenshotTest,
                         ::testing::Values(ShotCase{Shot::Single, "reward-single.png", "Single"},
                                           ShotCase{Shot::List, "reward-list.png", "List"},
                                           ShotCase{Shot::Cards, "reward-cards.png", "Cards"},
                                           ShotCase{Shot::Multiplier, "reward-multiplier.png", "Multiplier"},
                                           ShotCase{Shot::Rate, "rate-popup.png", "Rate"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tindra::testing
