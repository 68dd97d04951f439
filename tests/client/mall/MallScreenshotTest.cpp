#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

#include "client/mall/MallPages.h"
#include "client/mall/UIMallCashPopup.h"
#include "client/mall/UIMallProductDetail.h"
#include "client/state/PlayerData.h"
#include "tests/client/ui/main/MainShellFixture.h"

namespace tindra::testing {
namespace {

/// Real pixels of the out-of-stock popup over its detail page: the one mall screen a fresh server cannot
/// reach (its stock lasts the day). Into $TINDRA_SCREENSHOT_DIR when set, else a temp folder.
class MallScreenshotTest : public MainShellTest {
protected:
    MallScreenshotTest() : MainShellTest(engine::RendererKind::Software) {
        PlayerData::Instance().Coin() = 1200000;
        PlayerData::Instance().ViewCoin() = 1200000;
    }
};

TEST_F(MallScreenshotTest, AnEmptyStockShowsTheOutOfStockPopupOverTheDetail) {
    OpenStarted();
    MallPages::OpenProductDetail(
        {4, "$10 Purlow Gift Card", 10, 0, 950000,
         "A Purlow gift card worth $10. Its code is sent after a review of up to 7 days.", "", 1, 0});
    ASSERT_TRUE(host.RunUntil([] { return UIManager::FindUI<UIMallProductDetail>() != nullptr; }, 60));
    host.Step(40);
    host.Click("Canvas_Window/UIMallProductDetail/mainButton");
    ASSERT_TRUE(host.RunUntil([] { return UIManager::FindUI<UIMallCashPopup>() != nullptr; }, 60));
    host.Step(60);
    const char* dir = std::getenv("TINDRA_SCREENSHOT_DIR");
    const std::filesystem::path folder = dir != nullptr ? std::filesystem::path(dir) : m_Folder.Path();
    std::filesystem::create_directories(folder);
    ASSERT_TRUE(host.Screenshot(folder / "mall-out-of-stock.png"));
    EXPECT_GT(std::filesystem::file_size(folder / "mall-out-of-stock.png"), 1000u);
}

}  // namespace
}  // namespace tindra::testing
