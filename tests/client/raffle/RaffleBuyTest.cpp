/*
 * Drives the raffle buy page and its result popup with button clicks and queued server answers. An
 * answer is queued before the tap that sends the request, and Until then waits for the view or
 * request that should follow. Coins and raffles live in the PlayerData and RaffleData singletons,
 * so the tests that rely on them set them up themselves before opening a page.
 */
#include <gtest/gtest.h>
#include <string>

#include "client/raffle/UIRaffleBuy.h"
#include "client/raffle/UIRaffleEarnPopup.h"
#include "client/sdk/AdsButton.h"
#include "client/state/PlayerData.h"
#include "engine/ui/Button.h"
#include "tests/client/raffle/RaffleTabFixture.h"

namespace tindra {
namespace {

using testing::Envelope;
using Json = nlohmann::ordered_json;

class RaffleBuyTest : public testing::RaffleTabTest {
protected:
    // The page is looked up by type once it exists, then given a few steps before use. EXPECT is
    // used because ASSERT cannot leave a function that returns a value.
    UIRaffleBuy& OpenBuy(const RaffleConfig& config) {
        UIRaffleBuy::Open(config);
        EXPECT_TRUE(Until([] { return UIBase::FindUI<UIRaffleBuy>() != nullptr; }));
        host.Step(5);
        return *UIBase::FindUI<UIRaffleBuy>();
    }
    // Steps the host once after the click, so callers can check the effect right away.
    void Tap(const engine::Handle<engine::Button>& button) {
        host.Click(button.Get()->Owner());
        host.Step();
    }
    // A lookup by type can still find a view that is already closed, so callers get null both for
    // a missing view and for a closed one.
    template <typename T>
    T* Open() const {
        T* view = UIBase::FindUI<T>();
        return view != nullptr && !view->IsClosed() ? view : nullptr;
    }
};

TEST_F(RaffleBuyTest, PlusStopsAtWhatTheCoinsAndTheLimitAllowAndMinusAtOne) {
    struct Case {
        int coins;
        int price;
        int maxBuy;
        int most;
    };
    OpenMain();
    // most is the smaller of coins / price and the limit, but at least 1: 10 / 3 gives 3, the
    // limit 2 wins over 100 / 3, price 0 leaves the limit of 4, and 2 coins at price 3 still show
    // one ticket, with the buy button disabled.
    for (const Case& c : {Case{10, 3, 10, 3}, Case{100, 3, 2, 2}, Case{10, 0, 4, 4}, Case{2, 3, 10, 1}}) {
        PlayerData::Instance().Coin().SetValue(c.coins);
        UIRaffleBuy& page = OpenBuy({1, "Hourly", 1, 1, 50, c.maxBuy, c.price});
        EXPECT_FALSE(page.dimButton.Get()->Interactable()) << "minus at one ticket";
        // The largest case needs three taps to get from 1 to 4; the remaining taps show that plus
        // does nothing at the limit.
        for (int i = 0; i < 8; ++i) Tap(page.addButton);
        EXPECT_EQ(page.BuyRaffleCount(), c.most)
            << c.coins << " coins, price " << c.price << ", limit " << c.maxBuy;
        EXPECT_EQ(TextOf(page.raffleBuyCountText), std::to_string(c.most));
        EXPECT_EQ(TextOf(page.coinText), std::to_string(c.most * c.price));
        EXPECT_FALSE(page.addButton.Get()->Interactable());
        EXPECT_EQ(page.dimButton.Get()->Interactable(), c.most > 1);
        EXPECT_EQ(page.buyButton.Get()->Interactable(), c.coins >= c.price);
        page.Close();
        host.Step(3);
    }
}

TEST_F(RaffleBuyTest, TheDescriptionNamesThePrizeTwiceWithItsTwoLineBreaks) {
    EXPECT_EQ(UIRaffleBuy::DescText(10),
              "Enter the $10 raffle to win $10 cash prize! One winner guaranteed.\n\nRaffle deadline for "
              "tickets is "
              "at 10pm PST. Winner will be randomly selected in a random drawing from all entered tickets.");
}

TEST_F(RaffleBuyTest, APurchaseResetsThePageShowsTheResultAndClosesWithItAndTheDoublingShowsTwice) {
    RaffleData::Instance().InitServerData(FourRaffles(Now()));
    OpenMain();
    PlayerData::Instance().Coin().SetValue(100);
    UIRaffleBuy& page = OpenBuy(RaffleData::Instance().raffleConfigs[0]);
    Tap(page.addButton);
    Tap(page.addButton);
    ASSERT_EQ(page.BuyRaffleCount(), 3);
    // One ticket costs 10 coins, so three cost 30, which matches the balance going from 100 to 70.
    Queue({Envelope(
        0, {{"type", 1}, {"buy_type", 1}, {"buy_count", 3}, {"current_coins", 70}, {"ticket_count", 3}})});
    Tap(page.buyButton);
    ASSERT_TRUE(Until([&] { return Open<UIRaffleEarnPopup>() != nullptr; }));
    EXPECT_EQ(Received().back().Field("count"), "3");
    UIRaffleEarnPopup& result = *Open<UIRaffleEarnPopup>();
    EXPECT_EQ(page.BuyRaffleCount(), 1) << "back at one before the popup closes";
    EXPECT_EQ(TextOf(page.coinText), "10");
    EXPECT_EQ(PlayerData::Instance().Coin().Value(), 70);
    EXPECT_EQ(PlayerData::Instance().ViewCoin().Value(), 70);
    EXPECT_EQ(TextOf(result.raffleCountText), "3");
    EXPECT_EQ(TextOf(result.descText), "Total hourly tickets entered: 3");
    EXPECT_TRUE(result.coolButton.Get()->Owner().ActiveSelf());
    EXPECT_TRUE(result.doubleButton.Get()->Owner().ActiveSelf());
    EXPECT_FALSE(result.moreButton.Get()->Owner().ActiveSelf());
    EXPECT_FALSE(result.longCoolButton.Get()->Owner().ActiveSelf());

    // The video paid out: the doubling closes this popup and opens the Cool one with twice the tickets.
    Queue({Envelope(0, {{"type", 1}, {"add_count", 3}, {"ticket_count", 6}, {"current_coins", 70}})});
    // result is a plain reference and must not be used once the popup is gone. The handle can
    // still be asked later, so the check below accepts null as well as closed.
    engine::Handle<UIRaffleEarnPopup> first(&result);
    result.doubleButton.Get()->OnAdRewarded();
    // Waits for the Cool type, because the first popup may still be open and would satisfy a plain
    // check for an open popup at once.
    ASSERT_TRUE(Until([&] {
        UIRaffleEarnPopup* open = Open<UIRaffleEarnPopup>();
        return open != nullptr && open->Type() == E_UIRaffleEarnPopupType::Cool;
    }));
    UIRaffleEarnPopup& cool = *Open<UIRaffleEarnPopup>();
    EXPECT_EQ(TextOf(cool.raffleCountText), "6");
    EXPECT_EQ(TextOf(cool.descText), "Total hourly tickets entered: 6");
    EXPECT_TRUE(cool.longCoolButton.Get()->Owner().ActiveSelf());
    EXPECT_FALSE(cool.coolButton.Get()->Owner().ActiveSelf());
    EXPECT_TRUE(first.Get() == nullptr || first.Get()->IsClosed());
    // The buy page went with the popup it waited for.
    EXPECT_TRUE(Until([&] { return Open<UIRaffleBuy>() == nullptr; }));
    Tap(cool.longCoolButton);
    EXPECT_TRUE(Until([&] { return Open<UIRaffleEarnPopup>() == nullptr; }));
}

TEST_F(RaffleBuyTest, ARefusedPurchaseLeavesThePageAsItWas) {
    RaffleData::Instance().InitServerData(FourRaffles(Now()));
    OpenMain();
    PlayerData::Instance().Coin().SetValue(100);
    UIRaffleBuy& page = OpenBuy(RaffleData::Instance().raffleConfigs[0]);
    Tap(page.addButton);
    Queue({Envelope(1093)});
    Tap(page.buyButton);
    ASSERT_TRUE(Until([&] { return Posts("/v1/ticket/buy") == 1; }));
    // The request has been counted, but its answer may still be on the way. Without this pause the
    // checks that nothing changed could pass before the refusal arrives.
    Idle(0.3);
    EXPECT_EQ(Open<UIRaffleEarnPopup>(), nullptr);
    ASSERT_NE(Open<UIRaffleBuy>(), nullptr);
    EXPECT_EQ(page.BuyRaffleCount(), 2);
    EXPECT_EQ(PlayerData::Instance().Coin().Value(), 100);
}

TEST_F(RaffleBuyTest, MoreOpensTheBuyPageForTheRaffleAndClosesThePopup) {
    RaffleData::Instance().InitServerData(FourRaffles(Now()));
    OpenMain();
    // Show has to be driven to its end first, since the next line dereferences the popup.
    engine::testing::RunToCompletion(
        host.host,
        UIRaffleEarnPopup::Show(E_UIRaffleEarnPopupType::More, 4, RaffleData::Instance().raffleConfigs[2]));
    UIRaffleEarnPopup& popup = *Open<UIRaffleEarnPopup>();
    host.Step(40);
    // The 12 is the raffle's ticket total, not the 4 passed to Show.
    EXPECT_EQ(TextOf(popup.descText), "Total weekly tickets entered: 12");
    EXPECT_TRUE(popup.moreButton.Get()->Owner().ActiveSelf());
    EXPECT_FALSE(popup.doubleButton.Get()->Owner().ActiveSelf());
    Tap(popup.moreButton);
    ASSERT_TRUE(Until([&] { return Open<UIRaffleBuy>() != nullptr; }));
    EXPECT_EQ(TextOf(Open<UIRaffleBuy>()->raffleNameText), "Weekly");
    EXPECT_TRUE(Until([&] { return Open<UIRaffleEarnPopup>() == nullptr; }));
    // Type 7 gets the general wording, without a period such as hourly or weekly.
    EXPECT_STREQ(UIRaffleEarnPopup::DescPrefix(7), "Total tickets entered: ");
}

}  // namespace
}  // namespace tindra
