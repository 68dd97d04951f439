/*
 * Drives the reward detail page through the outcomes of its main button: popup, notice, cash form,
 * retry, refusal, or leaving for more tokens. A test builds a reward, opens the page with it, sets
 * the server's answer and taps the button, then waits for the page or popup that must follow. The
 * answer has to be set before the tap, because the tap is what sends the request. Balances live in
 * the PlayerData singleton, which the fixture's constructor fills, so a test can tell an adopted
 * server balance from an untouched one.
 */
#include <gtest/gtest.h>
#include <string>

#include "client/mall/MallPages.h"
#include "client/mall/UIMallCashPopup.h"
#include "client/mall/UIMallProductDetail.h"
#include "client/mall/UIMallProductList.h"
#include "client/mall/UIRedeemCash.h"
#include "client/ui/UITipsPopup.h"
#include "client/ui/UIToastPopup.h"
#include "tests/client/mall/MallScreenFixture.h"

namespace tindra {
namespace {

using nlohmann::ordered_json;
using testing::ReceivedPost;
using testing::ServerReply;

// Scene paths used for taps and text lookups: the page sits under the window canvas, its popups
// under the popup canvas.
constexpr const char* kDetail = "Canvas_Window/UIMallProductDetail";
constexpr const char* kPopup = "Canvas_Popup/UIMallCashPopup";

// The name is a plain "reward" on purpose of the checks: the titles expected below come from type
// and value, not from it. In those titles type 2 is the PayPal cash-out, while types 0 and 1 are
// gift cards.
MallRewardInfo Reward(int id, int type, float value, float price, int inventory) {
    return {id, "reward", value, 0, price, "A card for the store.", "", type, inventory};
}

class ProductDetailTest : public testing::MallScreenTest {
protected:
    // 500000 tokens pay exactly for a 500000 reward and fall short of a 950000 one, so the tests
    // reach both button texts without touching the balance.
    ProductDetailTest() {
        PlayerData::Instance().Coin() = 500000;
        PlayerData::Instance().ViewCoin() = 500000;
    }
    // Uses EXPECT because GoogleTest's ASSERT macros need a function returning void. The reference
    // is good only while the page stays open.
    UIMallProductDetail& OpenDetail(MallRewardInfo reward) {
        MallPages::OpenProductDetail(reward);
        EXPECT_TRUE(WaitFor([] { return UIManager::FindUI<UIMallProductDetail>() != nullptr; }));
        Settle(2);
        return *UIManager::FindUI<UIMallProductDetail>();
    }
    void TapMain() { Tap(std::string(kDetail) + "/mainButton"); }
    // Also false while the popup itself is not open, so it can serve as a wait condition.
    bool PopupShows(const std::string& group) {
        return Find(std::string(kPopup) + "/main/" + group) != nullptr;
    }
};

TEST_F(ProductDetailTest, TitlesStockAndTheMainButtonFollowTheRewardAndTheTokens) {
    struct Case {
        MallRewardInfo reward;
        const char* title;
        float stockAlpha;
        const char* button;
    };
    // With 500000 tokens, a price of 500000 still gives "Redeem", so an equal balance is enough,
    // and 950000 gives "Get more tokens". The stock line is faded to 0.6 with 4 left and fully
    // opaque with 50 left.
    for (const Case& c :
         {Case{Reward(3, 1, 5, 500000, 4), "$5 Purlow.com Gift Card", 0.6f, "Redeem"},
          Case{Reward(2, 0, 10, 950000, 4), "$10 Amazon.com Gift Card", 0.6f, "Get more tokens"},
          Case{Reward(5, 2, 1, 100000, 50), "$1 cash out to PayPal", 1.0f, "Redeem"}}) {
        UIMallProductDetail& page = OpenDetail(c.reward);
        EXPECT_EQ(page.titleText.Get()->GetText(), c.title);
        EXPECT_EQ(page.stockText.Get()->GetText(), std::to_string(c.reward.inventory) + " left");
        EXPECT_FLOAT_EQ(page.stockText.Get()->Color().a, c.stockAlpha);
        EXPECT_EQ(page.priceText.Get()->GetText(), c.reward.price == 500000   ? "500,000"
                                                   : c.reward.price == 950000 ? "950,000"
                                                                              : "100,000");
        EXPECT_EQ(page.mainButtonText.Get()->GetText(), c.button) << c.title;
        // The page has to be gone before the next case, or OpenDetail's wait would be met at once
        // by the old one.
        page.Close();
        host.Step(2);
    }
}

TEST_F(ProductDetailTest, TheButtonIsChosenOnceButTheTokenLineFollowsTheBalance) {
    UIMallProductDetail& page = OpenDetail(Reward(1, 0, 5, 500000, 3));
    EXPECT_EQ(page.coinText.Get()->GetText(), "500,000");
    // 10 tokens no longer cover the price of 500000. One frame later the token line reads "10",
    // but the button keeps the text it was given on opening.
    PlayerData::Instance().Coin() = 10;
    host.Step();
    EXPECT_EQ(page.coinText.Get()->GetText(), "10");
    EXPECT_EQ(page.mainButtonText.Get()->GetText(), "Redeem");
}

TEST_F(ProductDetailTest, NoStockShowsTheOutOfStockPopupWithoutARequestAndItsButtonClosesBoth) {
    // An inventory of 0 is settled by the client alone: the popup appears and no POST reaches the
    // server.
    OpenDetail(Reward(1, 0, 5, 500000, 0));
    TapMain();
    ASSERT_TRUE(WaitFor([&] { return PopupShows("outOfStockGroup"); }));
    EXPECT_TRUE(Received().empty());
    EXPECT_FALSE(PopupShows("titleGroup"));
    EXPECT_EQ(TextAt(std::string(kPopup) + "/main/outOfStockGroup/outOfStockText"),
              "Sorry, this card has been redeemed,\nplease try again tomorrow.");
    EXPECT_EQ(TextAt(std::string(kPopup) + "/main/actionButton/Text"), "Redeem Other Gifts");
    Settle();
    Tap(std::string(kPopup) + "/main/actionButton");
    // One tap on the popup's button takes away the detail page beneath as well as the popup.
    EXPECT_TRUE(WaitFor([] { return UIManager::FindUI<UIMallProductDetail>() == nullptr; }));
    EXPECT_EQ(UIManager::FindUI<UIMallCashPopup>(), nullptr);
}

TEST_F(ProductDetailTest, AnOutOfStockAnswerShowsThePopupAndChangesNoBalance) {
    OpenDetail(Reward(1, 0, 5, 500000, 3));
    // The page believes 3 are left, so the request is sent and the server's code 1002 brings the
    // popup. The refusal carries a balance of 1 to show that it is ignored: both balances stay at
    // 500000.
    AnswerWith(1002, {{"current_coins", 1}}, "sold out");
    TapMain();
    ASSERT_TRUE(WaitFor([&] { return PopupShows("outOfStockGroup"); }));
    EXPECT_EQ(Received().back().Field("reward_id"), "1");
    EXPECT_EQ(PlayerData::Instance().Coin().Value(), 500000);
    EXPECT_EQ(PlayerData::Instance().ViewCoin().Value(), 500000);
}

TEST_F(ProductDetailTest, AGiftCardRedeemedSetsTheTokensAndShowsTheReviewNotice) {
    OpenDetail(Reward(1, 0, 5, 500000, 3));
    // The balance is taken from current_coins in the answer; 0 differs from the starting 500000,
    // so the checks see the change in both Coin and ViewCoin.
    AnswerWith(0, {{"current_coins", 0}, {"inventory", 2}});
    TapMain();
    ASSERT_TRUE(WaitFor([] { return UIManager::FindUI<UIToastPopup>() != nullptr; }));
    EXPECT_EQ(PlayerData::Instance().Coin().Value(), 0);
    EXPECT_EQ(PlayerData::Instance().ViewCoin().Value(), 0);
    const std::string alert = "Canvas_Popup/UIToastPopup/main/PopupContent";
    EXPECT_EQ(TextAt(alert + "/PopupTitle"), "Submit Success");
    EXPECT_EQ(
        TextAt(alert + "/PopupMessageScroll/PopupMessage"),
        "For the safety and security of the\nTindra network, we will\nreview your account and send the\n"
        "code to you in 7 days.");
    EXPECT_EQ(TextAt(alert + "/BtnAction/BtnTitle"), "OK");
    Settle();
    // OK closes the notice only, unlike the out-of-stock popup's button, which closes the page
    // too.
    Tap(alert + "/BtnAction");
    EXPECT_TRUE(WaitFor([] { return UIManager::FindUI<UIToastPopup>() == nullptr; }));
    EXPECT_NE(UIManager::FindUI<UIMallProductDetail>(), nullptr) << "the detail page stays";
}

TEST_F(ProductDetailTest, APayPalRewardLeadsThroughTheCashPopupToTheFormForThatReward) {
    // Type 2 leads to the cash popup instead of the notice. The reward's id 6 and value 10 are
    // followed through to the form, where they must arrive as m_rewardRecordId and m_cashOutValue.
    OpenDetail(Reward(6, 2, 10, 100000, 3));
    AnswerWith(0, {{"current_coins", 400000}, {"inventory", 2}});
    TapMain();
    ASSERT_TRUE(WaitFor([&] { return PopupShows("paypalGroup"); }));
    EXPECT_EQ(TextAt(std::string(kPopup) + "/main/titleGroup/titleText"), "Redeem Successful");
    EXPECT_EQ(TextAt(std::string(kPopup) + "/main/paypalGroup/card/paypalValueText"), "$10");
    EXPECT_EQ(TextAt(std::string(kPopup) + "/main/actionButton/Text"), "Cash Out");
    EXPECT_FALSE(PopupShows("outOfStockGroup"));
    EXPECT_EQ(PlayerData::Instance().Coin().Value(), 400000);
    Settle();
    Tap(std::string(kPopup) + "/main/actionButton");
    ASSERT_TRUE(WaitFor([] { return UIManager::FindUI<UIRedeemCash>() != nullptr; }));
    UIRedeemCash& form = *UIManager::FindUI<UIRedeemCash>();
    EXPECT_EQ(form.from, 1);
    EXPECT_EQ(form.m_rewardRecordId, 6);
    EXPECT_FLOAT_EQ(form.m_cashOutValue, 10.0f);
    // The popup may close a little after the form opens, hence a wait instead of a direct check.
    EXPECT_TRUE(WaitFor([] { return UIManager::FindUI<UIMallCashPopup>() == nullptr; }));
}

TEST_F(ProductDetailTest, ALostRedemptionOffersTheTipsWhoseButtonSendsItAgain) {
    OpenDetail(Reward(1, 0, 5, 500000, 3));
    Answer([](const ReceivedPost&) { return ServerReply{500, ""}; });
    TapMain();
    ASSERT_TRUE(WaitFor([] { return UIManager::FindUI<UITipsPopup>() != nullptr; }));
    EXPECT_EQ(Received().size(), 1u);
    // The good answer must be in place before the tips button is tapped, since that tap sends the
    // second request. The count going from 1 to 2 shows that nothing was resent before the tap.
    AnswerWith(0, {{"current_coins", 7}});
    Settle();
    Tap("Canvas_Popup/UITipsPopup/main/actionButton");
    ASSERT_TRUE(WaitFor([] { return UIManager::FindUI<UIToastPopup>() != nullptr; }));
    EXPECT_EQ(Received().size(), 2u);
    EXPECT_EQ(PlayerData::Instance().Coin().Value(), 7);
}

TEST_F(ProductDetailTest, AnotherRefusalSaysTheServersReason) {
    OpenDetail(Reward(1, 0, 5, 500000, 3));
    // A code other than 0 and 1002 shows the envelope's message as a short tip under TipsContent,
    // not as the PopupContent notice used for success.
    AnswerWith(1071, ordered_json::object(), "not enough tokens");
    TapMain();
    ASSERT_TRUE(WaitFor([] { return Find("Canvas_Popup/UIToastPopup/main/TipsContent") != nullptr; }));
    EXPECT_EQ(TextAt("Canvas_Popup/UIToastPopup/main/TipsContent/LblMessage"), "not enough tokens");
    EXPECT_EQ(PlayerData::Instance().Coin().Value(), 500000);
}

TEST_F(ProductDetailTest, GetMoreTokensClosesTheDetailAndTheCatalogue) {
    AnswerWith(0, ordered_json::array());
    // The catalogue is opened first so that it lies under the detail page. The price of 950000
    // exceeds the 500000 tokens, so the main button is "Get more tokens" and must close both
    // pages.
    MallPages::OpenProductList();
    ASSERT_TRUE(WaitFor([] { return UIManager::FindUI<UIMallProductList>() != nullptr; }));
    OpenDetail(Reward(2, 0, 10, 950000, 3));
    Tap(std::string(kDetail) + "/mainButton");
    EXPECT_TRUE(WaitFor([] {
        return UIManager::FindUI<UIMallProductDetail>() == nullptr &&
               UIManager::FindUI<UIMallProductList>() == nullptr;
    }));
}

}  // namespace
}  // namespace tindra
