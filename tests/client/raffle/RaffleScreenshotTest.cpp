/*
 * Renders the raffle screens with the software renderer and saves a picture of each stage: the
 * tab, the buy page, the earn popup, the wheel and the winner popup for the player and for someone
 * else. One test walks through them in a single session, closing each popup before the next opens
 * so that the pictures do not overlap. Frames are stepped before each picture to let the screen
 * settle. Few values are checked; the main demand is that an image file of some size is written.
 */
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

#include "client/net/ServerManager.h"
#include "client/net/SyncTime.h"
#include "client/raffle/RaffleData.h"
#include "client/raffle/UIRaffle.h"
#include "client/raffle/UIRaffleBuy.h"
#include "client/raffle/UIRaffleEarnPopup.h"
#include "client/raffle/UIRaffleWheelPopup.h"
#include "client/raffle/UIRaffleWinner.h"
#include "client/state/PlayerData.h"
#include "engine/ui/Text.h"
#include "tests/client/ui/main/MainShellFixture.h"

namespace tindra::testing {
namespace {

/// Real pixels of the raffles: into $TINDRA_SCREENSHOT_DIR when set (docs/screenshots), else a temp folder.
class RaffleScreenshotTest : public MainShellTest {
protected:
    RaffleScreenshotTest() : MainShellTest(engine::RendererKind::Software) {
        // Refused at once: the clock falls back to the device's, which is enough to count to a draw.
        engine::testing::RunToCompletion(host.host, ServerManager::Initialize("http://127.0.0.1:1/v1/now"));
        PlayerData& player = PlayerData::Instance();
        player.Cash() = 12.5f;
        player.ViewCash() = 12.5f;
        player.Coin() = 480;
        player.ViewCoin() = 480;
        player.Name() = "Lucky Player";
        player.Avatar() = "3";
        // Read after Initialize has finished, because the draw times below are offsets from this
        // clock.
        const int64_t now = ServerManager::ServerTime().NowStamp();
        RaffleInfo info;
        info.config = {{1, "Hourly", 1, 1, 50, 10, 10},
                       {2, "Daily", 10, 24, 200, 20, 50},
                       {3, "Weekly", 50, 168, 500, 50, 100},
                       {4, "Monthly", 500, 720, 1000, 50, 200}};
        // The offsets give each countdown a different look: 1745 seconds is 29m 5s, and the daily
        // one is 13h 12m 22s. The casts are required, since braces do not allow narrowing from
        // int64_t to int32_t. No winners are set, so no login result is revealed on top of the
        // tab.
        info.ticker_list = {{1, 0, 0, static_cast<int32_t>(now + 1745)},
                            {2, 6, 1, static_cast<int32_t>(now + 13 * 3600 + 742)},
                            {3, 12, 1, static_cast<int32_t>(now + 3 * 86400 + 5 * 3600 + 61)},
                            {4, 0, 0, static_cast<int32_t>(now + 17 * 86400 + 9 * 3600 + 12)}};
        info.free_wheel_config = {1, 2, 3, 4, 5, 6, 7, 8, 9};
        RaffleData::Instance().InitServerData(info);
    }
    // An ASSERT failing here leaves only this function; the test goes on to the next picture. The
    // size check catches a file that was created but holds next to nothing.
    void Save(const char* file) {
        const char* dir = std::getenv("TINDRA_SCREENSHOT_DIR");
        const std::filesystem::path folder = dir != nullptr ? std::filesystem::path(dir) : m_Folder.Path();
        std::filesystem::create_directories(folder);
        ASSERT_TRUE(host.Screenshot(folder / file));
        EXPECT_GT(std::filesystem::file_size(folder / file), 1000u);
    }
    // Takes a list index, not a raffle type: Config(1) is Daily, whose type is 2.
    const RaffleConfig& Config(int index) { return RaffleData::Instance().raffleConfigs[index]; }
};

TEST_F(RaffleScreenshotTest, TheTabTheBuyPageThePopupsAndTheWheelRender) {
    UIMainPage& page = OpenStarted();
    page.SwitchTo(E_MainUI::UIRaffle);
    host.Step(40);
    Save("raffle-tab.png");

    UIRaffleBuy::Open(Config(1));
    host.Step(20);
    UIRaffleBuy& buy = *UIBase::FindUI<UIRaffleBuy>();
    host.Click(buy.addButton.Get()->Owner());
    host.Step(2);
    host.Click(buy.addButton.Get()->Owner());
    host.Step(10);
    // The count starts at 1, so two clicks on the add button make 3.
    EXPECT_EQ(buy.BuyRaffleCount(), 3);
    Save("raffle-buy.png");
    buy.Close();
    host.Step(5);

    auto earn = engine::testing::RunToCompletion(
        host.host, UIRaffleEarnPopup::Show(E_UIRaffleEarnPopupType::Double, 3, Config(1)));
    host.Step(50);
    Save("raffle-earn-double.png");
    earn.Get()->Close();
    host.Step(5);

    auto wheelPopup = engine::testing::RunToCompletion(host.host, UIRaffleWheelPopup::Show(Config(0)));
    host.Step(40);
    UIRaffleWheel& wheel = *wheelPopup.Get()->raffleWheel.Get();
    // The wheel is set spinning first; Land then brings it to rest on the value passed.
    wheel.StartWheelSpin();
    bool landed = false;
    // The pointers are parameters and not captures because a coroutine copies its parameters into
    // its frame, while captures stay in the lambda object.
    auto land = [](UIRaffleWheel* target, bool* done) -> engine::Task<void> {
        co_await target->Land(3);
        *done = true;
    };
    engine::Spawn(wheel.Scope(), land(&wheel, &landed));
    // Waits for the landing so the picture shows the wheel at rest, and so that landed is still
    // alive when the coroutine writes to it.
    ASSERT_TRUE(host.RunUntil([&] { return landed; }, 2000));
    host.Step(5);
    Save("raffle-wheel.png");
    wheelPopup.Get()->Close();
    host.Step(5);

    // The second field is is_self: 1 here gives the player's own win, 0 below gives another
    // player's.
    auto you = engine::testing::RunToCompletion(
        host.host, UIRaffleWinner::Show(RaffleWinnerRewardInfo{2, 1, 10, "Lucky Player", "3"}));
    host.Step(50);
    Save("raffle-winner-you.png");
    you.Get()->Close();
    host.Step(5);

    auto other = engine::testing::RunToCompletion(
        host.host, UIRaffleWinner::Show(RaffleWinnerRewardInfo{1, 0, 1, "Maya R.", "7"}));
    host.Step(50);
    EXPECT_EQ(other.Get()->nameText.Get()->GetText(), "Maya R.");
    Save("raffle-winner-other.png");
}

}  // namespace
}  // namespace tindra::testing
