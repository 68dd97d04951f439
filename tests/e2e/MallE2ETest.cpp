/*
 * Walks one new account through the reward shop: browsing, a gift card, a PayPal reward, a cash
 * withdrawal with its refusals, and finally the records of all three. The server is started with a
 * known token and cash balance, so the amounts later in the test follow from the earlier steps and
 * their order can't be changed freely. Input goes through helpers that wait for an object, let
 * frames pass and then click or type. Results are read back as text from the scene, with an empty
 * text meaning that nothing is there yet.
 */
#include <gtest/gtest.h>
#include <string>

#include "client/mall/UICopyTipPopup.h"
#include "client/mall/UIMallCashPopup.h"
#include "client/mall/UIMallProductDetail.h"
#include "client/mall/UIMallProductList.h"
#include "client/mall/UIMallRecordList.h"
#include "client/mall/UIRedeemCash.h"
#include "client/mall/UISideBarMall.h"
#include "client/state/LocalStorage.h"
#include "client/state/PlayerData.h"
#include "client/ui/UIBase.h"
#include "client/ui/UIToastPopup.h"
#include "client/ui/main/UIMainPage.h"
#include "engine/input/InputEvent.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "tests/e2e/support/GameClient.h"
#include "tests/e2e/support/ServerProcess.h"
#include "tests/e2e/support/TestClock.h"

namespace tindra::e2e {
namespace {

constexpr const char* kTopBar = "Canvas_Default/UIMainPage/topbar";
constexpr const char* kCatalogue = "Canvas_Window/UIMallProductList/scroll/content";
constexpr const char* kDetail = "Canvas_Window/UIMallProductDetail";
constexpr const char* kPopup = "Canvas_Popup/UIMallCashPopup";
constexpr const char* kForm = "Canvas_Window/UIRedeemCash";
constexpr const char* kEntry = "Canvas_Window/UISideBarMall";
constexpr const char* kRecords = "Canvas_Window/UIMallRecordList";
constexpr const char* kAlert = "Canvas_Popup/UIToastPopup/main/PopupContent";

class MallE2E : public ::testing::Test {
protected:
    // The server gives a new account 1,200,000 tokens and $12.00 in cash. The client's initialiser
    // calls Options(), which uses server, so server has to be declared ahead of client.
    MallE2E()
        : server("e2e-salt-0123456789abcdef01234567", NewAccountBalance("1200000,12.00")),
          client(Options()) {}

    // Runs while the fixture is still being built and may touch server but not client. Moving the
    // clock here gets it done before the client exists.
    ClientOptions Options() {
        MoveServerClockToSafeHour(server);
        return OptionsFor(server);
    }
    // Waits until the object is active, so callers may tap something that is still to appear. The
    // three frames afterwards let the click take effect before the caller reads the screen.
    void Tap(const std::string& path) {
        ASSERT_TRUE(client.PumpUntil([&] { return GameClient::FindActive(path) != nullptr; }, 20)) << path;
        client.Pump(32);  // past the click guard and any opening animation
        client.Click(path);
        client.Pump(3);
    }
    bool Until(const std::function<bool()>& done) { return client.PumpUntil(done, 20); }
    static std::string Text(const std::string& path) { return engine::testing::TestHost::ReadText(path); }
    // Appends to what the field holds unless erase is given; then the caret goes to the end and
    // that many characters are deleted. The count must equal the length of the old text: replacing
    // "12.01" takes 5, and a smaller number would leave its beginning in front of the new text.
    void TypeInto(const std::string& path, const std::string& text, int erase = 0) {
        client.Click(path);
        if (erase > 0) client.Host().PressKey(engine::KeyEvent::Key::End);
        for (int i = 0; i < erase; ++i) client.Host().PressKey(engine::KeyEvent::Key::Backspace);
        client.Host().Type(path, text);
        client.Pump(2);
    }
    void Shot(const char* file) {
        // Lets opening animations run out, so the picture shows the window at rest.
        client.Pump(40);
        EXPECT_TRUE(client.Screenshot(file)) << file;
    }
    // Gives an empty string while the catalogue, the cell or the text is absent, which lets a
    // caller poll it until the answer has filled the list.
    std::string Cell(int index, const std::string& child) {
        engine::GameObject* content = engine::testing::TestHost::Find(kCatalogue);
        // With six cells the last valid index is 5, and index 6 is turned away here before Child()
        // is called.
        if (content == nullptr || static_cast<int>(content->ChildCount()) <= index) return "";
        // The cells share one name, so they are told apart by their place.
        engine::GameObject* part = content->Child(static_cast<std::size_t>(index)).FindChild(child);
        auto* text = part != nullptr ? part->GetComponent<engine::Text>() : nullptr;
        return text != nullptr ? text->GetText() : "";
    }
    // Clicks by position, as a path can't tell equally named cells apart. Unlike Tap it doesn't
    // wait for the cell, so the catalogue must be filled already.
    void TapCell(int index) {
        engine::GameObject& content = engine::testing::TestHost::Require(kCatalogue);
        client.Pump(32);
        client.Host().Click(content.Child(static_cast<std::size_t>(index)));
        client.Pump(3);
    }

    ServerProcess server;
    GameClient client;
};

TEST_F(MallE2E, ANewPlayerBrowsesRedeemsAGiftCardAndPayPalCashCashesOutAndReadsTheRecords) {
    client.Start();
    ASSERT_TRUE(client.PumpUntil(InGame, 60));
    LocalStorage::SetRateDontShow(true);
    client.Pump(30);
    // All later amounts build on this balance, so the test stops here if the account starts with
    // another one.
    ASSERT_EQ(PlayerData::Instance().Coin().Value(), 1200000);

    // 1. The coin counter opens the catalogue: the six rewards in the server's order.
    Tap(std::string(kTopBar) + "/coinButton");
    // The sixth cell is the last one expected; once it has a cost, the loop below can read all
    // six.
    ASSERT_TRUE(Until([&] { return Cell(5, "cost/costText") != ""; }));
    // The two arrays run in parallel: entry i of both describes cell i, so cell 0 costs 500,000
    // tokens and is worth $5.
    const char* costs[] = {"500,000", "950,000", "500,000", "950,000", "100,000", "900,000"};
    const char* values[] = {"$5", "$10", "$5", "$10", "$1", "$10"};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(Cell(i, "cost/costText"), costs[i]) << i;
        EXPECT_EQ(Cell(i, "picture/valueText"), values[i]) << i;
    }
    Shot("mall-catalogue.png");

    // 2. The $5 Amazon card: redeemed for tokens, under review.
    TapCell(0);
    ASSERT_TRUE(Until([] { return UIBase::FindUI<UIMallProductDetail>() != nullptr; }));
    client.Pump(5);
    EXPECT_EQ(Text(std::string(kDetail) + "/hero/titleText"), "$5 Amazon.com Gift Card");
    EXPECT_EQ(Text(std::string(kDetail) + "/mainButton/Text"), "Redeem");
    Shot("mall-detail.png");
    Tap(std::string(kDetail) + "/mainButton");
    ASSERT_TRUE(Until([] { return Text(std::string(kAlert) + "/PopupTitle") == "Submit Success"; }));
    // 1,200,000 minus the 500,000 of cell 0 leaves 700,000, which still covers the 100,000 of the
    // PayPal reward.
    EXPECT_EQ(PlayerData::Instance().Coin().Value(), 700000);
    Tap(std::string(kAlert) + "/BtnAction");
    ASSERT_TRUE(Until([] { return UIBase::FindUI<UIToastPopup>() == nullptr; }));
    Tap(std::string(kDetail) + "/top/backButton");
    ASSERT_TRUE(Until([] { return UIBase::FindUI<UIMallProductDetail>() == nullptr; }));

    // 3. The $1 PayPal reward, cashed out to an account.
    TapCell(4);
    ASSERT_TRUE(Until([] { return UIBase::FindUI<UIMallProductDetail>() != nullptr; }));
    Tap(std::string(kDetail) + "/mainButton");
    // A PayPal reward ends in its own popup, not in the alert the gift card gave, and the popup's
    // button leads on to the account form.
    ASSERT_TRUE(Until(
        [] { return Text(std::string(kPopup) + "/main/titleGroup/titleText") == "Redeem Successful"; }));
    EXPECT_EQ(Text(std::string(kPopup) + "/main/paypalGroup/card/paypalValueText"), "$1");
    Shot("mall-paypal-redeemed.png");
    Tap(std::string(kPopup) + "/main/actionButton");
    ASSERT_TRUE(Until([] { return UIBase::FindUI<UIRedeemCash>() != nullptr; }));
    // TypeInto clicks at once and has no wait of its own, so the form gets time to open here.
    client.Pump(40);
    TypeInto(std::string(kForm) + "/form/firstName/box", "Ada");
    TypeInto(std::string(kForm) + "/form/lastName/box", "Lovelace");
    TypeInto(std::string(kForm) + "/form/email/box", "ada@example.com");
    Tap(std::string(kForm) + "/rewardSubmitButton");
    ASSERT_TRUE(Until([] { return UIBase::FindUI<UICopyTipPopup>() != nullptr; }));
    EXPECT_EQ(Text("Canvas_Popup/UICopyTipPopup/main/contentText"), "Submit Successful!");
    // The form, the detail page, the catalogue and the tip must all have closed, since the next
    // step taps the top bar of the main page.
    ASSERT_TRUE(Until([] {
        return UIBase::FindUI<UIRedeemCash>() == nullptr &&
               UIBase::FindUI<UIMallProductDetail>() == nullptr &&
               UIBase::FindUI<UIMallProductList>() == nullptr && UIBase::FindUI<UICopyTipPopup>() == nullptr;
    }));

    // 4. The cash counter: the balance against the minimum, then the form's checks and the server's.
    Tap(std::string(kTopBar) + "/cashButton");
    // The panel may be open before its figures arrive, so the wait is for the description and not
    // for the window.
    ASSERT_TRUE(Until([] { return Text(std::string(kEntry) + "/panel/descText") != ""; }));
    EXPECT_EQ(Text(std::string(kEntry) + "/panel/balanceText"), "Yours: $12.00");
    EXPECT_EQ(Text(std::string(kEntry) + "/panel/descText"), "Reach $10.00 to cash out to PayPal");
    EXPECT_EQ(Text(std::string(kEntry) + "/panel/nextButton/Text"), "Redeem");
    Shot("mall-entry.png");
    Tap(std::string(kEntry) + "/panel/nextButton");
    ASSERT_TRUE(Until([] { return UIBase::FindUI<UIRedeemCash>() != nullptr; }));
    client.Pump(40);
    TypeInto(std::string(kForm) + "/form/firstName/box", "Ada");
    TypeInto(std::string(kForm) + "/form/lastName/box", "Lovelace");
    TypeInto(std::string(kForm) + "/form/email/box", "a@b");
    const std::string amount = std::string(kForm) + "/cashGroup/amount/box";
    const std::string balance = std::string(kForm) + "/cashGroup/currentCashText";
    const std::string submit = std::string(kForm) + "/cashGroup/submitButton";
    // One cent above the $12.00 balance. The message is read right after the tap without waiting,
    // so the form itself has to refuse the amount.
    TypeInto(amount, "12.01");
    Tap(submit);
    EXPECT_EQ(Text(balance), "Exceed available amount");
    // Below the $10 minimum, again refused by the form at once. The old amount has five
    // characters, hence the 5.
    TypeInto(amount, "9.99", 5);
    Tap(submit);
    EXPECT_EQ(Text(balance), "You need to cash out at least $10");
    // Exactly the minimum, which is accepted. That leaves the address "a@b" as the reason for a
    // refusal, and this one comes from the server.
    TypeInto(amount, "10", 4);
    Shot("mall-cashout-form.png");
    Tap(submit);
    // Relies on the valid amount having brought the plain balance text back. If the earlier
    // refusal were still shown, the wait would end at once and the search for "e-mail" would fail.
    ASSERT_TRUE(Until([&] { return Text(balance) != "$12.00 available"; }));
    EXPECT_NE(Text(balance).find("e-mail"), std::string::npos) << Text(balance);
    Shot("mall-cashout-refused.png");
    TypeInto(std::string(kForm) + "/form/email/box", "ada@example.com", 3);
    Tap(submit);
    ASSERT_TRUE(Until([] { return UIBase::FindUI<UIRedeemCash>() == nullptr; }));
    // $12.00 minus the $10 paid out. The $1 reward was bought with tokens and leaves the cash
    // untouched.
    EXPECT_EQ(Text(std::string(kTopBar) + "/cashButton/textCash"), "2.00");
    EXPECT_EQ(Text(std::string(kEntry) + "/panel/balanceText"), "Yours: $2.00");
    // With $2.00 the balance is under the minimum, so the button that read "Redeem" at $12.00
    // changes its label.
    EXPECT_EQ(Text(std::string(kEntry) + "/panel/nextButton/Text"), "Win More");
    Tap(std::string(kEntry) + "/top/backButton");

    // 5. The records: the pending cash-out, the gift card under review and the PayPal reward processing.
    ASSERT_TRUE(Until([] { return UIBase::FindUI<UISideBarMall>() == nullptr; }));
    Tap(std::string(kTopBar) + "/buttonSidebar");
    Tap("Canvas_Window/UISideBar/rectSidebar/list/buttonMyRedeem");
    ASSERT_TRUE(Until([] { return UIBase::FindUI<UIMallRecordList>() != nullptr; }));
    const std::string cash = std::string(kRecords) + "/cashGroup/scroll/content";
    ASSERT_TRUE(Until([&] { return GameClient::FindActive(cash + "/UIMyRedeemCashHandleCell") != nullptr; }));
    EXPECT_EQ(Text(cash + "/UIMyRedeemCashHandleCell/valueText"), "+ $10");
    Shot("mall-records-cash.png");
    Tap(std::string(kRecords) + "/tabs/rewardTabButton");
    const std::string rewards = std::string(kRecords) + "/rewardGroup/scroll/content";
    ASSERT_TRUE(Until([&] { return GameClient::FindActive(rewards + "/UIMyRewardCell") != nullptr; }));
    // The two rewards use differently named cells, so a path is enough to tell the gift card under
    // review from the PayPal reward in processing.
    EXPECT_NE(GameClient::FindActive(rewards + "/UIMyRewardCell/reviewGroup"), nullptr);
    EXPECT_EQ(Text(rewards + "/UIMyRewardCell/icon/valueText"), "$5");
    ASSERT_NE(GameClient::FindActive(rewards + "/UIMyPayPalRewardCellProcessing"), nullptr);
    EXPECT_EQ(Text(rewards + "/UIMyPayPalRewardCellProcessing/icon/valueText"), "$1");
    Shot("mall-records-rewards.png");
}

}  // namespace
}  // namespace tindra::e2e
