/*
 * Checks the cash-out entry of the mall in its side bar and tab forms against a scripted server. A
 * test sets the balance, scripts the option list and opens the page; the first option's minimum
 * then decides between Win More, which closes the page, and Redeem, which opens the cash-out form.
 * Later balance changes reach the page while it stays open. The script has to be in place before
 * the page opens, since opening sends the request.
 */
#include <gtest/gtest.h>
#include <string>

#include "client/mall/MallPages.h"
#include "client/mall/UIRedeemCash.h"
#include "client/mall/UISideBarMall.h"
#include "client/net/ServerManager.h"
#include "client/ui/UITipsPopup.h"
#include "engine/async/TaskScope.h"
#include "tests/client/mall/MallScreenFixture.h"

namespace tindra {
namespace {

using nlohmann::ordered_json;
using testing::ReceivedPost;

constexpr const char* kEntry = "Canvas_Window/UISideBarMall";

ordered_json Options(std::initializer_list<float> minimums) {
    ordered_json list = ordered_json::array();
    for (float minimum : minimums)
        list.push_back({{"name", "PayPal"}, {"img_link", ""}, {"min_cash", minimum}});
    return list;
}

class CashOutEntryTest : public testing::MallScreenTest {
protected:
    void SetCash(float cash) {
        PlayerData::Instance().Cash() = cash;
        // One frame lets an open page take up the new balance.
        host.Step();
    }
    UISideBarMall& OpenEntry() {
        MallPages::OpenSideBarMall();
        EXPECT_TRUE(WaitFor([] { return UIManager::FindUI<UISideBarMall>() != nullptr; }));
        // WaitAnswered counts answers since the test began, so this wait fits a page whose request
        // is the first of its test.
        EXPECT_TRUE(WaitAnswered());
        return *UIManager::FindUI<UISideBarMall>();
    }
    std::string Next() { return TextAt(std::string(kEntry) + "/panel/nextButton/Text"); }
};

TEST_F(CashOutEntryTest, BelowTheFirstOptionsMinimumItReadsWinMoreAndTurnsToRedeemWithoutReopening) {
    // 9.99 lies under the first minimum of 10 but over the second of 5, so a page using the lowest
    // one would already read Redeem.
    SetCash(9.99f);
    AnswerWith(0, Options({10, 5}));
    UISideBarMall& page = OpenEntry();
    EXPECT_EQ(Received().back().path, "/v1/redeem/cash/list");
    EXPECT_EQ(TextAt(std::string(kEntry) + "/panel/balanceText"), "Yours: $9.99");
    EXPECT_EQ(TextAt(std::string(kEntry) + "/panel/descText"), "Reach $10.00 to cash out to PayPal");
    EXPECT_EQ(Next(), "Win More") << "the second option's $5 does not count";
    ASSERT_TRUE(page.entry.cashInfo.has_value());
    // Exactly the minimum is enough: 10.0 against 10 turns the label.
    SetCash(10.0f);
    EXPECT_EQ(Next(), "Redeem");
    EXPECT_EQ(TextAt(std::string(kEntry) + "/panel/balanceText"), "Yours: $10.00");

    Tap(std::string(kEntry) + "/panel/nextButton");
    ASSERT_TRUE(WaitFor([] { return UIManager::FindUI<UIRedeemCash>() != nullptr; }));
    EXPECT_EQ(UIManager::FindUI<UIRedeemCash>()->from, 0);
    EXPECT_FLOAT_EQ(UIManager::FindUI<UIRedeemCash>()->m_minCashOutValue, 10.0f);
}

TEST_F(CashOutEntryTest, AFirstMinimumOf25MakesTwentyDollarsTooLittle) {
    SetCash(20.0f);
    AnswerWith(0, Options({25, 5}));
    OpenEntry();
    EXPECT_EQ(Next(), "Win More");
    EXPECT_EQ(TextAt(std::string(kEntry) + "/panel/descText"), "Reach $25.00 to cash out to PayPal");
}

TEST_F(CashOutEntryTest, OneTapAfterRebindingsRunsOneActionAndWinMoreClosesThePage) {
    SetCash(3.0f);
    AnswerWith(0, Options({10}));
    UISideBarMall& page = OpenEntry();
    // Each balance change binds the button again; the earlier click handler has to go, or one tap
    // would run several actions.
    for (float cash : {4.0f, 5.0f, 6.0f}) SetCash(cash);
    EXPECT_EQ(engine::testing::TestHost::Require(std::string(kEntry) + "/panel/nextButton")
                  .GetComponent<engine::Button>()
                  ->OnClick()
                  .SubscriberCount(),
              1u);
    EXPECT_TRUE(page.entry.disposable.IsActive());
    Tap(std::string(kEntry) + "/panel/nextButton");
    EXPECT_TRUE(WaitFor([] { return UIManager::FindUI<UISideBarMall>() == nullptr; }));
    EXPECT_EQ(UIManager::FindUI<UIRedeemCash>(), nullptr);
}

TEST_F(CashOutEntryTest, WithoutOptionsTheButtonKeepsItsProvisionalLabelAndDoesNothing) {
    SetCash(12.0f);
    // A non-zero code is a refusal, so no option list reaches the page.
    AnswerWith(1, ordered_json::object());
    OpenEntry();
    EXPECT_EQ(Next(), "Redeem") << "the provisional label at $10";
    EXPECT_EQ(TextAt(std::string(kEntry) + "/panel/descText"), "");
    Tap(std::string(kEntry) + "/panel/nextButton");
    host.Step(10);
    EXPECT_EQ(UIManager::FindUI<UIRedeemCash>(), nullptr);
    SetCash(13.5f);
    EXPECT_EQ(TextAt(std::string(kEntry) + "/panel/balanceText"), "Yours: $13.50")
        << "the balance still follows";
}

TEST_F(CashOutEntryTest, TheTabFormAsksWithoutBlockingAndSetsNoProvisionalLabel) {
    SetCash(12.0f);
    AnswerWith(0, Options({10}));
    // Starts at -1 so that no request at all can be told from a non-blocking one, which gives 0.
    int blocking = -1;
    // The subscription has to exist before the tab opens, as opening sends the request.
    auto watch = ServerManager::onRequest.Subscribe([&](bool withBlock) { blocking = withBlock ? 1 : 0; });
    engine::Handle<UITabMall> tab =
        engine::testing::RunToCompletion(host.host, UIManager::OpenUIAsync<UITabMall>());
    ASSERT_NE(tab.Get(), nullptr);
    EXPECT_EQ(tab.Get()->nextText.Get()->GetText(), "Win More")
        << "the template's label until the options come";
    // The tab is open before the answer is handled, so the label is read once above and again
    // after this wait.
    ASSERT_TRUE(WaitFor([&] { return tab.Get()->entry.cashInfo.has_value(); }));
    EXPECT_EQ(blocking, 0);
    EXPECT_EQ(tab.Get()->nextText.Get()->GetText(), "Redeem");
}

}  // namespace
}  // namespace tindra
