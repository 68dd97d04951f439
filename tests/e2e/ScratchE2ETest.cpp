/*
 * Plays one scratch card as a new player in a client inside the test process, from the tutorial
 * through the strokes to the claimed reward. It then takes the server's balances as the reference
 * and compares the client's player data and the top bar's texts with them. The clock and the
 * tutorial option are set before the client starts, and the card count is noted before the first
 * stroke so that the end can show it went down.
 */
#include <gtest/gtest.h>
#include <optional>
#include <string>

#include "client/core/Utility.h"
#include "client/net/LoginProtocol.h"
#include "client/net/ServerManager.h"
#include "client/scratch/ScratcherData.h"
#include "client/scratch/ScratcherMask.h"
#include "client/scratch/ScratcherMaskController.h"
#include "client/scratch/UIScratcher.h"
#include "client/state/LocalStorage.h"
#include "client/state/PlayerData.h"
#include "client/ui/UIBase.h"
#include "client/ui/main/UIMainPage.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "tests/e2e/support/GameClient.h"
#include "tests/e2e/support/ServerProcess.h"
#include "tests/e2e/support/TestClock.h"

namespace tindra::e2e {
namespace {

constexpr const char* kScratchRewardPopup = "Canvas_Popup/UIRewardPopup";
constexpr const char* kScratchTutorial = "Canvas_Popup/UITutorialScratch";

// Looked up afresh on each call, because the current cover can go or be replaced once its card is
// scratched. Null means there is no controller or no cover at the moment.
ScratcherMask* CurrentCover(const UIScratcher& tab) {
    ScratcherMaskController* controller = tab.maskController.Get();
    return controller != nullptr ? controller->CurrentMask().Get() : nullptr;
}

// A cover can exist before it takes strokes, so its presence alone is not enough.
bool CoverReady(const UIScratcher& tab) {
    const ScratcherMask* mask = CurrentCover(tab);
    return mask != nullptr && mask->component.isScratch;
}

TEST(ScratchE2E, AScratchedCardOpensTheRewardPopupAndTheTopBarShowsTheServersBalances) {
    ServerProcess server;
    MoveServerClockToSafeHour(server);
    ClientOptions options = OptionsFor(server);
    options.scratchTutorialSeen = false;
    GameClient client(options);
    client.Start();
    ASSERT_TRUE(client.PumpUntil(InGame, 60));
    LocalStorage::SetRateDontShow(true);

    UIScratcher* tab = nullptr;
    // The cast gives null while the page is not there, so the wait doubles as the lookup and
    // leaves the tab set for the rest of the test.
    ASSERT_TRUE(client.PumpUntil([&] {
        tab = dynamic_cast<UIScratcher*>(GameClient::MainPage()->Page(E_MainUI::UIScratcher));
        return tab != nullptr;
    }));
    ASSERT_TRUE(client.PumpUntil([&] { return CoverReady(*tab); }, 60));
    client.Pump(30);
    const int count = ScratcherData::Instance().Count().Value();
    EXPECT_GT(count, 0) << "a new player has cards";
    EXPECT_EQ(tab->textCount.Get()->GetText(), std::to_string(ScratcherData::Instance().ViewCount().Value()));
    // A new player is shown how to scratch first; a press held on the screen closes it.
    ASSERT_TRUE(client.PumpUntil([] { return GameClient::FindActive(kScratchTutorial) != nullptr; }, 30));
    client.Pump(kPopupOpeningFrames + 10);
    EXPECT_TRUE(client.Screenshot("scratch-tutorial.png"));
    // A short drag near the top edge closes the tutorial without stroking the card beneath it.
    client.Host().DragAcross(*GameClient::FindActive(std::string(kScratchTutorial) + "/bgImage"),
                             {0.5f, 0.97f}, {0.55f, 0.97f}, 3);
    ASSERT_TRUE(client.PumpUntil([] { return GameClient::FindActive(kScratchTutorial) == nullptr; }, 30));
    EXPECT_TRUE(client.Screenshot("scratch-card.png"));

    // Stroke row after row across the cover until the card counts as scratched.
    engine::GameObject* cover = &CurrentCover(*tab)->Owner();
    // The rows step from 0.02 by 0.08, so row 12 strokes at 0.98 and the 13 rows span nearly the
    // whole cover. The loop ends early once the reward popup opens.
    for (int row = 0; row <= 12 && GameClient::FindActive(kScratchRewardPopup) == nullptr; ++row) {
        // The address check comes before the drag, so the saved pointer is not used after its
        // cover has been replaced.
        if (CurrentCover(*tab) == nullptr || &CurrentCover(*tab)->Owner() != cover) break;
        const float y = 0.02f + 0.08f * static_cast<float>(row);
        client.Host().DragAcross(*cover, {0.0f, y}, {1.0f, y}, 12);
        if (row == 5) {
            EXPECT_TRUE(client.Screenshot("scratch-half.png"));
        }
    }
    ASSERT_TRUE(client.PumpUntil([] { return GameClient::FindActive(kScratchRewardPopup) != nullptr; }, 60));
    client.Pump(kPopupOpeningFrames + 30);
    EXPECT_TRUE(client.Screenshot("scratch-reward.png"));
    client.Click(std::string(kScratchRewardPopup) + "/main/buttonRecive");
    ASSERT_TRUE(client.PumpUntil([] { return GameClient::FindActive(kScratchRewardPopup) == nullptr; }, 60));
    // Gives the displayed balances time to reach their final values before they are compared.
    client.Pump(180);

    const LoginProtocol::UserInfo held = client.ServerInfo().user_info;
    EXPECT_EQ(PlayerData::Instance().ViewCoin().Value(), held.coins);
    EXPECT_NEAR(PlayerData::Instance().ViewCash().Value(), held.cash, 0.001f);
    // The sum is tested because a card may pay in coins or in cash; either one is enough.
    EXPECT_GT(held.cash + static_cast<float>(held.coins), 0.0f) << "the card paid something";
    // Both expected texts go through the client's own number formatter, with the flag false for
    // coins and true for cash, so the comparison covers the amounts and not the formatting rules.
    EXPECT_EQ(GameClient::TextOf("Canvas_Default/UIMainPage", "textCoin"),
              Utility::GetNumberWithDot(static_cast<float>(held.coins), false));
    EXPECT_EQ(GameClient::TextOf("Canvas_Default/UIMainPage", "textCash"),
              Utility::GetNumberWithDot(held.cash, true));
    EXPECT_LT(ScratcherData::Instance().Count().Value(), count);
}

}  // namespace
}  // namespace tindra::e2e
