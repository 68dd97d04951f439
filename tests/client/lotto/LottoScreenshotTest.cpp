/*
 * Drives the lotto tab with the software renderer and saves a picture of each stage: rules popup,
 * number pages, rule page, alert and award countdown. The fixture brings up the page and the issue
 * data, the constructor here fills in the player shown on it, and Save writes a picture and checks
 * that it is not trivially small. Lotto and player data sit in singletons, so values are set
 * before the page or alert that reads them opens.
 */
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

#include "client/lotto/LottoAlerts.h"
#include "client/lotto/UILottoRulePopup.h"
#include "client/state/PlayerData.h"
#include "tests/client/lotto/LottoTabFixture.h"

namespace tindra::testing {
namespace {

/// Real pixels of the lotto tab: into $TINDRA_SCREENSHOT_DIR when set (docs/screenshots), else a temp folder.
class LottoScreenshotTest : public LottoTabTest {
protected:
    LottoScreenshotTest() : LottoTabTest(engine::RendererKind::Software) {
        PlayerData& player = PlayerData::Instance();
        player.ViewCash() = 12.5f;
        player.ViewCoin() = 48200;
        player.Name() = "Lucky Player";
        player.Avatar() = "3";
    }
    void Save(const char* file) {
        const char* dir = std::getenv("TINDRA_SCREENSHOT_DIR");
        const std::filesystem::path folder = dir != nullptr ? std::filesystem::path(dir) : m_Folder.Path();
        std::filesystem::create_directories(folder);
        // A failed assertion returns from this helper only, so the test goes on to its next
        // picture.
        ASSERT_TRUE(host.Screenshot(folder / file));
        EXPECT_GT(std::filesystem::file_size(folder / file), 1000u);
    }
};

TEST_F(LottoScreenshotTest, ThePickingPagesTheRulesAndTheAlertRender) {
    // The fixture turns the popup off, so it must be turned on again before the tab opens.
    LocalStorage::SetIsNotShowLottoRulePopup(false);
    UILotto& lotto = OpenLotto();
    host.Step(30);
    Save("lotto-rules-popup.png");
    host.Click(*UIManager::FindUI<UILottoRulePopup>()->Owner().FindChild("Panel/ContinueBtn"));
    host.Step(30);

    UILottoNormalNumbers& normal = *lotto.normalNumsPage.Get();
    for (int value : {4, 17, 23, 38, 51}) Tap(GridBall(normal, value));
    host.Step(5);
    Save("lotto-normal-numbers.png");
    // Taken before the page changes, to be compared with the same spot on the lucky page.
    const engine::Rgba8 normalPixel = host.PixelAt({104, 610});

    host.Step(1, 0.6);
    Tap(Child(normal, "LottoCard/ContinueBtn"));
    host.Step(30);
    Tap(GridBall(*lotto.luckyNumsPage.Get(), 11));
    host.Step(5);
    Save("lotto-lucky-number.png");
    EXPECT_NE(host.PixelAt({104, 610}), normalPixel) << "the lucky page slid over the normal one";

    UILottoRulePage::Open();
    host.Step(10);
    Save("lotto-rule-page.png");
    UIManager::FindUI<UILottoRulePage>()->Close();
    host.Step(5);

    LottoData::Instance().draw_time = ServerManager::ServerTime().NowStamp() + 5 * 60 + 42;  // sales closed
    engine::Spawn(lotto.Scope(), LottoAlerts::ShowComesIn());
    host.Step(30);
    Save("lotto-comes-in-alert.png");
}

TEST_F(LottoScreenshotTest, TheAwardPageCountsDown) {
    LottoData& data = LottoData::Instance();
    data.draw_time = ServerManager::ServerTime().NowStamp() + 3 * 3600 + 5 * 60 + 9;
    data.AddSelectLottoBalls({4, 17, 23, 38, 51, 11});
    data.AddSelectLottoBalls({2, 9, 30, 44, 58, 27});
    OpenLotto();
    host.Step(20);
    Save("lotto-award-countdown.png");
}

}  // namespace
}  // namespace tindra::testing
