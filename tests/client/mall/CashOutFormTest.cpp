/*
 * Tests the cash-out form and the amount and text helpers. The form is opened from the balance,
 * where the player enters an amount, or for a reward, where the caller gives the value. In balance
 * mode well-formed input enables the button, submitting compares cents with the balance and the
 * minimum, and only then is a request sent. An accepted answer updates PlayerData and closes the
 * form after a tip, while a refusal or a lost answer leaves the form open and the cash unchanged.
 * Cash sits in a singleton, so tests set it before opening or submitting.
 */
#include <gtest/gtest.h>
#include <string>

#include "client/mall/CashOutAmount.h"
#include "client/mall/MallPages.h"
#include "client/mall/MallTexts.h"
#include "client/mall/UICopyTipPopup.h"
#include "client/mall/UIMallProductList.h"
#include "client/mall/UIRedeemCash.h"
#include "client/ui/UITipsPopup.h"
#include "tests/client/mall/MallScreenFixture.h"

namespace tindra {
namespace {

using nlohmann::ordered_json;
using testing::ReceivedPost;
using testing::ServerReply;

constexpr const char* kForm = "Canvas_Window/UIRedeemCash";

TEST(CashOutAmount, ThePatternTakesDigitsAndAtMostTwoDecimals) {
    // At least one digit must come before the point, while the digits after it may be missing.
    for (const char* good : {"10", "10.", "10.5", "10.55", "0"})
        EXPECT_TRUE(CashOutAmount::Matches(good)) << good;
    for (const char* bad : {".5", "10.555", "1,000", "", "1.2.3", "-1", " 10"})
        EXPECT_FALSE(CashOutAmount::Matches(bad)) << bad;
    EXPECT_EQ(CashOutAmount::Cents("10."), 1000);
    EXPECT_EQ(CashOutAmount::Cents("10.2"), 1020);
    EXPECT_EQ(CashOutAmount::Cents("0.05"), 5);
    // Cents are rounded: 10.2f times 100 is about 1019.99998, which cutting off would turn into
    // 1019.
    EXPECT_EQ(CashOutAmount::Cents(10.2f), 1020) << "the float 10.1999998 is 10.20";
    // The text is 99 + 2 = 101 bytes, so a plain cut at 100 would keep half of the last letter and
    // leave broken UTF-8.
    EXPECT_EQ(CashOutAmount::CutToBytes(std::string(99, 'a') + "\u00e9", 100), std::string(99, 'a'))
        << "a two-byte letter at the limit is left out whole";
}

TEST(CashOutAmount, GeneralNotationDropsTrailingZerosAndSeparators) {
    EXPECT_EQ(MallTexts::General(12.5f), "12.5");
    EXPECT_EQ(MallTexts::General(10.0f), "10");
    EXPECT_EQ(MallTexts::General(12.345f), "12.345");
    EXPECT_EQ(MallTexts::General(1234.5f), "1234.5");
}

class CashOutFormTest : public testing::MallScreenTest {
protected:
    CashOutFormTest() {
        PlayerData::Instance().Cash() = 12.0f;
        PlayerData::Instance().ViewCash() = 12.0f;
    }
    UIRedeemCash& OpenFromBalance(float minCash = 10) {
        MallPages::OpenCashOutFromBalance(minCash);
        EXPECT_TRUE(WaitFor([] { return UIManager::FindUI<UIRedeemCash>() != nullptr; }));
        host.Step(2);
        return *UIManager::FindUI<UIRedeemCash>();
    }
    UIRedeemCash& OpenForReward(int recordId, float value) {
        MallPages::OpenCashOutForReward(recordId, value);
        EXPECT_TRUE(WaitFor([] { return UIManager::FindUI<UIRedeemCash>() != nullptr; }));
        host.Step(2);
        return *UIManager::FindUI<UIRedeemCash>();
    }
    void FillPayee(const std::string& email = "ada@example.com") {
        TypeInto(std::string(kForm) + "/form/firstName/box", "Ada");
        TypeInto(std::string(kForm) + "/form/lastName/box", "Lovelace");
        TypeInto(std::string(kForm) + "/form/email/box", email);
    }
    void Amount(const std::string& amount) { TypeInto(std::string(kForm) + "/cashGroup/amount/box", amount); }
    void Submit() {
        // 40 frames of 0.05 s let 2 simulated seconds pass, so a click throttle or opening
        // animation can't swallow the tap.
        host.Step(40, 0.05);
        Tap(std::string(kForm) + "/cashGroup/submitButton");
    }
    std::string Balance() { return TextAt(std::string(kForm) + "/cashGroup/currentCashText"); }
    engine::Color BalanceColour() { return ColourAt(std::string(kForm) + "/cashGroup/currentCashText"); }
    bool SubmitEnabled() { return Interactable(std::string(kForm) + "/cashGroup/submitButton"); }
};

TEST_F(CashOutFormTest, TheBalanceModeStartsEmptyAndDisabledAndShowsTheBalance) {
    OpenFromBalance();
    EXPECT_TRUE(Find(std::string(kForm) + "/top/backButton"));
    EXPECT_FALSE(Find(std::string(kForm) + "/top/closeButton"));
    EXPECT_TRUE(Find(std::string(kForm) + "/cashGroup"));
    EXPECT_FALSE(Find(std::string(kForm) + "/rewardGroup"));
    EXPECT_FALSE(SubmitEnabled());
    EXPECT_EQ(Balance(), "$12.00 available");
    FillPayee();
    EXPECT_FALSE(SubmitEnabled()) << "no amount yet";
    // Both texts fail the amount pattern, 10.555 for its third decimal and .5 for its missing
    // leading digit.
    for (const char* amount : {"10.555", ".5"}) {
        Amount(amount);
        EXPECT_FALSE(SubmitEnabled()) << amount;
    }
    Amount("10.");
    EXPECT_TRUE(SubmitEnabled());
    TypeInto(std::string(kForm) + "/form/email/box", "");
    EXPECT_FALSE(SubmitEnabled());
}

TEST_F(CashOutFormTest, AmountsAreCheckedAgainstTheBalanceAndTheMinimumInCents) {
    OpenFromBalance(10);
    FillPayee();
    // 1201 cents against a balance of 1200, so a single cent over is refused.
    Amount("12.01");
    Submit();
    EXPECT_EQ(Balance(), "Exceed available amount");
    EXPECT_EQ(BalanceColour(), MallTexts::kRed);
    // 999 cents pass the balance check but miss the minimum of 1000.
    Amount("9.99");
    EXPECT_EQ(Balance(), "$12.00 available") << "a changed amount resets the line";
    EXPECT_EQ(BalanceColour(), MallTexts::kGrey);
    Submit();
    EXPECT_EQ(Balance(), "You need to cash out at least $10");
    // Both refusals are made by the form itself, before a request goes out.
    EXPECT_TRUE(Received().empty());

    // As a float this balance is about 10.1999998, a little under the 10.2 typed; in cents both
    // are 1020, so the whole balance can be cashed out.
    PlayerData::Instance().Cash() = 10.2f;
    Amount("10.2");
    AnswerWith(0, {{"current_cash", 0.0}, {"current_coins", 5}});
    Submit();
    ASSERT_TRUE(WaitFor([&] { return !Received().empty(); }));
    ReceivedPost sent = Received().back();
    EXPECT_EQ(sent.path, "/v1/redeem/cash");
    EXPECT_EQ(sent.Field("source"), "0");
    EXPECT_EQ(sent.Field("rewards_record_id"), "0");
    EXPECT_EQ(sent.Field("name"), "PayPal");
    EXPECT_NEAR(std::stod(sent.Field("cash")), 10.2, 1e-5);
}

TEST_F(CashOutFormTest, AnAmountWithATrailingPointIsSentAsWholeDollarsAndSuccessClosesAfterTheTip) {
    OpenFromBalance(10);
    FillPayee();
    Amount("10.");
    AnswerWith(0, {{"current_cash", 2.0}, {"current_coins", 5}});
    Submit();
    ASSERT_TRUE(WaitFor([] { return UIManager::FindUI<UICopyTipPopup>() != nullptr; }));
    EXPECT_EQ(std::stod(Received().back().Field("cash")), 10.0);
    // Cash and ViewCash are separate values, so both are checked against the 2.0 in the answer.
    EXPECT_FLOAT_EQ(PlayerData::Instance().Cash().Value(), 2.0f);
    EXPECT_FLOAT_EQ(PlayerData::Instance().ViewCash().Value(), 2.0f);
    EXPECT_EQ(TextAt("Canvas_Popup/UICopyTipPopup/main/contentText"), "Submit Successful!");
    host.Step(1, 0.5);
    EXPECT_NE(UIManager::FindUI<UIRedeemCash>(), nullptr) << "the form waits for the tip";
    // Half a second was not enough; these 0.9 s more outlast the tip, and the two frames after
    // them let both windows go.
    host.Step(3, 0.3);
    host.Step(2);
    EXPECT_EQ(UIManager::FindUI<UIRedeemCash>(), nullptr);
    EXPECT_EQ(UIManager::FindUI<UICopyTipPopup>(), nullptr);
}

TEST_F(CashOutFormTest, ARefusalWritesTheServersReasonInRedAndKeepsTheFormAndTheBalance) {
    OpenFromBalance(10);
    // An address like a@b gets past the form, so judging it is left to the server.
    FillPayee("a@b");
    Amount("10");
    AnswerWith(1074, ordered_json::object(), "Please enter a valid PayPal e-mail address");
    Submit();
    ASSERT_TRUE(WaitFor([&] { return Balance() == "Please enter a valid PayPal e-mail address"; }));
    EXPECT_EQ(BalanceColour(), MallTexts::kRed);
    EXPECT_FLOAT_EQ(PlayerData::Instance().Cash().Value(), 12.0f);
    UIRedeemCash& form = *UIManager::FindUI<UIRedeemCash>();
    EXPECT_EQ(form.m_emailAddress.Value(), "a@b");
    EXPECT_EQ(form.m_cashValue.Value(), "10");
}

TEST_F(CashOutFormTest, ALostCashOutSaysSoAndTheFormStays) {
    OpenFromBalance(10);
    FillPayee();
    Amount("10");
    // An HTTP 500 with no body carries no code or message, so it shows as a popup and not as a
    // reason in the balance line.
    Answer([](const ReceivedPost&) { return ServerReply{500, ""}; });
    Submit();
    ASSERT_TRUE(WaitFor([] { return UIManager::FindUI<UITipsPopup>() != nullptr; }));
    EXPECT_NE(UIManager::FindUI<UIRedeemCash>(), nullptr);
    EXPECT_FLOAT_EQ(PlayerData::Instance().Cash().Value(), 12.0f);
}

TEST_F(CashOutFormTest, CashAllWritesTheBalanceInGeneralNotation) {
    struct Case {
        float cash;
        const char* shown;
        bool enabled;
    };
    // 12.345 is written in full, and its three decimals fail the amount pattern, so the button
    // stays disabled.
    for (const Case& c :
         {Case{12.5f, "12.5", true}, Case{10.0f, "10", true}, Case{12.345f, "12.345", false}}) {
        PlayerData::Instance().Cash() = c.cash;
        UIRedeemCash& form = OpenFromBalance();
        FillPayee();
        host.Step(40, 0.05);
        Tap(std::string(kForm) + "/cashGroup/amount/cashAllButton");
        EXPECT_EQ(form.m_cashValue.Value(), c.shown);
        EXPECT_EQ(SubmitEnabled(), c.enabled) << c.shown;
        form.Close();
        host.Step(2);
    }
}

TEST_F(CashOutFormTest, ThePayPalRewardModeNeedsNoAmountAndSendsTheRewardsValue) {
    // The balance of 0.50 is far below the reward's 10, so the test would fail if this mode
    // compared the two.
    PlayerData::Instance().Cash() = 0.5f;
    OpenForReward(31, 10);
    // This mode has its own button outside cashGroup, which is hidden here, so Submit can't be
    // used.
    const std::string submit = std::string(kForm) + "/rewardSubmitButton";
    EXPECT_TRUE(Find(std::string(kForm) + "/top/closeButton"));
    EXPECT_FALSE(Find(std::string(kForm) + "/top/backButton"));
    EXPECT_FALSE(Find(std::string(kForm) + "/cashGroup"));
    EXPECT_TRUE(Find(std::string(kForm) + "/rewardGroup"));
    EXPECT_FALSE(Interactable(submit));
    FillPayee();
    EXPECT_TRUE(Interactable(submit));
    AnswerWith(0, {{"current_cash", 0.5}, {"current_coins", 5}});
    host.Step(40, 0.05);
    Tap(submit);
    ASSERT_TRUE(WaitFor([&] { return !Received().empty(); }));
    ReceivedPost sent = Received().back();
    // Source 1 marks a reward, where the balance mode sends 0, and the record id and cash are
    // those given to OpenForReward.
    EXPECT_EQ(sent.Field("source"), "1");
    EXPECT_EQ(sent.Field("rewards_record_id"), "31");
    EXPECT_EQ(std::stod(sent.Field("cash")), 10.0);
    EXPECT_EQ(sent.Field("last_name"), "Lovelace");
}

TEST_F(CashOutFormTest, CloseEndsTheWholeMallVisitWhileBackLeavesTheCatalogue) {
    AnswerWith(0, ordered_json::array());
    for (bool viaClose : {true, false}) {
        MallPages::OpenProductList();
        ASSERT_TRUE(WaitFor([] { return UIManager::FindUI<UIMallProductList>() != nullptr; }));
        if (viaClose)
            OpenForReward(5, 1);
        else
            OpenFromBalance();
        Settle();
        Tap(std::string(kForm) + (viaClose ? "/top/closeButton" : "/top/backButton"));
        ASSERT_TRUE(WaitFor([] { return UIManager::FindUI<UIRedeemCash>() == nullptr; }));
        host.Step(2);
        EXPECT_EQ(UIManager::FindUI<UIMallProductList>() == nullptr, viaClose);
        // Back leaves the catalogue open, so it is closed by hand to end the pass with no page
        // left over.
        if (auto* list = UIManager::FindUI<UIMallProductList>()) list->Close();
        host.Step(2);
    }
}

TEST_F(CashOutFormTest, BackClosesTheFormOnlyAndANameStopsAtItsByteLimit) {
    UIRedeemCash& form = OpenFromBalance();
    // With one-byte letters the 120 typed bytes exceed the limit, so the size has to equal
    // kMaxNameBytes exactly.
    TypeInto(std::string(kForm) + "/form/firstName/box", std::string(120, 'x'));
    EXPECT_EQ(form.m_firstName.Value().size(), CashOutAmount::kMaxNameBytes);
    Settle();
    Tap(std::string(kForm) + "/top/backButton");
    EXPECT_TRUE(WaitFor([] { return UIManager::FindUI<UIRedeemCash>() == nullptr; }));
}

}  // namespace
}  // namespace tindra
