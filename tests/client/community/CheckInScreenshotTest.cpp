#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

#include "client/community/CheckInData.h"
#include "client/community/UICheckInPopup.h"
#include "client/state/PlayerData.h"
#include "tests/client/ui/main/MainShellFixture.h"

namespace tindra::testing {
namespace {

/// Real pixels of the check-in popup on its big day: into $TINDRA_SCREENSHOT_DIR when set, else a temp
/// folder.
class CheckInScreenshotTest : public MainShellTest {
protected:
    CheckInScreenshotTest() : MainShellTest(engine::RendererKind::Software) {
        PlayerData::Instance().ViewCoin() = 3100;
        PlayerData::Instance().ViewCash() = 0.5f;
    }
};

TEST_F(CheckInScreenshotTest, TheBigDayRendersItsSixClaimedTilesAndTheHighlightedBonus) {
    CheckInInfo info;
    info.already_sign_day = 6;
    const float tokens[] = {100, 200, 300, 500, 800, 1200};
    for (int day = 1; day <= 6; ++day) info.reward_rules.push_back({day, {{0, tokens[day - 1]}}});
    info.reward_rules.push_back({7, {{1, 1.0f}, {0, 2000}}});
    CheckInData::Instance().InitServerData(info);
    OpenStarted();
    auto popup = engine::testing::RunToCompletion(host.host, UICheckInPopup::Show(7));
    host.Step(60);
    ASSERT_NE(popup.Get(), nullptr);
    const char* dir = std::getenv("TINDRA_SCREENSHOT_DIR");
    const std::filesystem::path folder = dir != nullptr ? std::filesystem::path(dir) : m_Folder.Path();
    std::filesystem::create_directories(folder);
    ASSERT_TRUE(host.Screenshot(folder / "checkin-day7.png"));
    // The big tile's middle is lit, a claimed tile's is not.
    EXPECT_NE(host.PixelAt({360, 870}), host.PixelAt({160, 430}));
}

}  // namespace
}  // namespace tindra::testing
