/*
 * Opens the main page in a test host and follows its top bar until destruction. The bar listens to
 * the player's shown balances and to the coin effect event, so the test writes to PlayerData or
 * raises the event and then reads the texts and the icon's scale. After the page is destroyed, the
 * same actions must no longer reach the bar.
 */
#include <gtest/gtest.h>
#include <string>

#include "client/core/startup/RegisterGameComponents.h"
#include "client/rewards/EffectEvents.h"
#include "client/state/LocalStorage.h"
#include "client/state/PlayerData.h"
#include "client/ui/UIManager.h"
#include "client/ui/main/UIMainPage.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/scene/Destroy.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestHost.h"

namespace tindra {
namespace {

using engine::testing::RunToCompletion;

TEST(TopBar, ShowsTheShownBalancesThroughTheFormatterFollowsEachChangeAndLetsGoWhenDestroyed) {
    engine::testing::TestHost host;
    engine::testing::TempFolder folder;
    LocalStorage::Open(folder.Path());  // the page's banner reads the stored Facebook id
    RegisterGameComponents(engine::ComponentRegistry::Global());
    PlayerData& player = PlayerData::Instance();
    // Set before the page opens, so the first texts prove that the bar reads the present values
    // and does not wait for a change.
    player.ViewCash() = 12.5f;
    player.ViewCoin() = 1234567;

    engine::Handle<UIMainPage> page = RunToCompletion(host.host, UIManager::OpenUIAsync<UIMainPage>());
    ASSERT_NE(page.Get(), nullptr);
    TopBar* bar = page.Get()->topbar.Get();
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(bar->buttonSidebar.Get(), nullptr);
    EXPECT_EQ(bar->textCash.Get()->GetText(), "12.50");
    EXPECT_EQ(bar->textCoin.Get()->GetText(), "1,234,567");

    struct Case {
        float cash;
        int coin;
        const char* cashText;
        const char* coinText;
    };
    // Zero still shows its decimals, 999 and 1000 sit on either side of the first separator, and
    // 3.07 keeps the zero after the point.
    for (const Case& change : {Case{0.0f, 0, "0.00", "0"}, Case{1000.0f, 999, "1,000.00", "999"},
                               Case{3.07f, 1000, "3.07", "1,000"}}) {
        player.ViewCash() = change.cash;
        player.ViewCoin() = change.coin;
        EXPECT_EQ(bar->textCash.Get()->GetText(), change.cashText);
        EXPECT_EQ(bar->textCoin.Get()->GetText(), change.coinText);
    }

    // A collect effect landing pulses the icon up and back to rest.
    engine::GameObject& coinIcon = bar->coinIcon.Get()->Owner();
    EffectEvents::OnCoinTouchTopbar.Raise();
    // The pulse is sampled twice: after 12 frames while enlarged, and after 32 back at rest.
    host.Step(12);
    EXPECT_GT(coinIcon.Transform().LocalScale().x, 1.2f);
    host.Step(20);
    EXPECT_FLOAT_EQ(coinIcon.Transform().LocalScale().x, 1.0f);

    // Others may be subscribed too, so the test looks for a drop of exactly one and not for zero.
    const std::size_t cashListeners = player.ViewCash().SubscriberCount();
    engine::Destroy(&page.Get()->Owner());
    host.Step();
    EXPECT_EQ(player.ViewCash().SubscriberCount(), cashListeners - 1);
    player.ViewCoin() = 5;  // nobody left to update: must not touch the destroyed bar
    EffectEvents::OnCoinTouchTopbar.Raise();
    host.Step();
}

}  // namespace
}  // namespace tindra
