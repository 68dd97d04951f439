/*
 * Tests paying money out, either from the cash balance or from a PayPal reward bought with coins.
 * FromBalance and OfReward build the two kinds of request and CashOut sends them; RedeemRecord
 * buys the reward that the second kind needs. Payouts from the balance appear in CashRecords,
 * those of rewards in the reward records, and both turn from pending to paid once the clock has
 * moved far enough. The e-mail rules are checked by calling IsPlausibleEmail without a server.
 */
#include <gtest/gtest.h>
#include <vector>

#include "client/mall/MallProtocol.h"
#include "protocol/ServerResponse.h"
#include "server/core/EnvelopeCodes.h"
#include "server/mall/EmailAddress.h"
#include "server/mall/MallCodes.h"
#include "server/mall/MallRecords.h"
#include "tests/server/community/Players.h"
#include "tests/server/support/Balances.h"

namespace tindra::server::testing {
namespace {

// A valid request apart from its amount. The two zeros at the end are the source, which is the
// balance, and an unused record id.
MallRedeemCashRequest FromBalance(float cash) {
    return {"PayPal", "Ada", "Lovelace", "ada@example.com", cash, 0, 0};
}

// Source 1 pays out a reward. The amount is always 1, even for the reward worth 10, because the
// reward's own value is what gets paid.
MallRedeemCashRequest OfReward(std::int32_t recordId) {
    return {"PayPal", "Ada", "Lovelace", "ada@example.com", 1, 1, recordId};
}

protocol::ServerResponse<MallRedeemCashResponse> CashOut(TestServer& server, const Player& player,
                                                         const MallRedeemCashRequest& request) {
    return server.Post<MallRedeemCashResponse>("/v1/redeem/cash", request, player.token);
}

// Buys a reward and returns the id of its record. It takes the first record of the list, so it
// relies on the newest coming first. With an empty list it returns 0, which is not a valid record.
std::int32_t RedeemRecord(TestServer& server, const Player& player, std::int32_t rewardId) {
    EXPECT_EQ(
        server
            .Post<MallRewardRedeemInfo>("/v1/redeem/reward", MallRewardRedeemRequest{rewardId}, player.token)
            .code,
        0);
    auto records = server.Post<std::vector<MallRewardRedeemHistoryInfo>>(
        "/v1/redeem/reward/record", protocol::EmptyResponse{}, player.token);
    return records.data.empty() ? 0 : records.data.front().id;
}

std::vector<MallCashRedeemHistoryInfo> CashRecords(TestServer& server, const Player& player) {
    auto records = server.Post<std::vector<MallCashRedeemHistoryInfo>>(
        "/v1/redeem/cash/record", protocol::EmptyResponse{}, player.token);
    EXPECT_EQ(records.code, 0) << records.msg;
    return records.data;
}

TEST(CashOut, CashOutsThatBreakARuleAreRefusedAndMoveNoMoney) {
    TestServer server;
    Player player = Join(server, "player");
    Player other = Join(server, "other");
    // 2000000 coins and 1200 cents, so exactly 12.00 can be cashed out.
    Give(server, player.id, 2000000, 1200);
    Give(server, other.id, 200000);
    // Both rewards are bought before the balance is noted, since buying them spends coins.
    std::int32_t othersReward = RedeemRecord(server, other, kPayPal1);
    std::int32_t ownGiftCard = RedeemRecord(server, player, kAmazon5);
    StoredBalance before = BalanceOf(server, player.id);

    // Takes the request by value and changes that copy, so each case differs from a valid request
    // in a single field.
    auto with = [](MallRedeemCashRequest request, auto change) {
        change(request);
        return request;
    };
    struct Case {
        const char* name;
        MallRedeemCashRequest request;
        std::int32_t code;
    };
    // The amounts sit one cent outside the limits: 9.99 is just under the minimum of 10, and 12.01
    // just over the balance of 12.00. The rows with 10 would pass on amount, so their other field
    // must cause the refusal. A reward has to be the player's own and of the PayPal kind.
    const Case cases[] = {
        {"below the minimum", FromBalance(9.99f), kCodeBelowMinimum},
        {"nothing", FromBalance(0), kCodeBelowMinimum},
        {"negative", FromBalance(-20), kCodeBelowMinimum},
        {"above the balance", FromBalance(12.01f), kCodeAboveBalance},
        {"bad e-mail", with(FromBalance(10), [](auto& r) { r.email_address = "ada@example"; }),
         kCodeBadEmail},
        {"no first name", with(FromBalance(10), [](auto& r) { r.first_name = " "; }), kCodeBadPayeeName},
        {"another channel", with(FromBalance(10), [](auto& r) { r.name = "Venmo"; }), kCodeUnknownChannel},
        {"unknown source", with(FromBalance(10), [](auto& r) { r.source = 2; }), kCodeBadFields},
        {"another player's PayPal reward", OfReward(othersReward), kCodeNoWaitingReward},
        {"own gift card", OfReward(ownGiftCard), kCodeNoWaitingReward},
        {"no record", OfReward(0), kCodeNoWaitingReward},
    };
    for (const Case& c : cases) EXPECT_EQ(CashOut(server, player, c.request).code, c.code) << c.name;
    EXPECT_EQ(BalanceOf(server, player.id), before);
    // Refusals must leave no cash-out row behind either.
    EXPECT_EQ(Scalar(server, "SELECT COUNT(*) FROM mall_cashouts"), 0);

    // The whole balance may be taken, and spaces around the address are accepted. It also shows
    // that the refusals above did not block the player.
    auto all = CashOut(server, player,
                       with(FromBalance(12), [](auto& r) { r.email_address = " ada@example.com "; }));
    ASSERT_EQ(all.code, 0) << all.msg;
    EXPECT_EQ(all.data.current_cash, 0);
    EXPECT_EQ(all.data.current_coins, before.coins);
    ExpectBalancesEqualLedger(server);
}

TEST(CashOut, ACashOutFromTheBalanceIsPendingUntilPaidThreeDaysLater) {
    TestServer server;
    // An hour past midnight, so the short time between the cash-out and the clock reading below
    // cannot fall on two dates.
    AdvanceToNextDay(server, 3600);
    Player player = Join(server, "player");
    Give(server, player.id, 0, 2550);
    auto paid = CashOut(server, player, FromBalance(10.5f));
    ASSERT_EQ(paid.code, 0) << paid.msg;
    // 25.50 less 10.50: the money leaves the balance at once, while the payout is still pending.
    EXPECT_FLOAT_EQ(paid.data.current_cash, 15);
    // Read just after the cash-out; the expected payment date is worked out from it.
    std::int64_t sent = server.Server().Clock().Now();
    EXPECT_EQ(CashRecords(server, player),
              (std::vector<MallCashRedeemHistoryInfo>{{"PayPal", 10.5f, 0, ""}}));
    // Only the clock moves; the record turns to paid without any further request.
    server.Server().Clock().Advance(kPayoutSeconds + 60);
    EXPECT_EQ(
        CashRecords(server, player),
        (std::vector<MallCashRedeemHistoryInfo>{{"PayPal", 10.5f, 1, DateText(sent + kPayoutSeconds)}}));
    ExpectBalancesEqualLedger(server);
}

TEST(CashOut, APayPalRewardIsPaidOutOnceByItsRecordIdOrByItsCatalogueIdRightAfterBuying) {
    TestServer server;
    Player player = Join(server, "player");
    Give(server, player.id, 2000000);
    // Straight after buying, the client sends the catalogue id; the cash balance plays no part.
    RedeemRecord(server, player, kPayPal10);
    auto byCatalogueId = CashOut(server, player, OfReward(kPayPal10));
    ASSERT_EQ(byCatalogueId.code, 0) << byCatalogueId.msg;
    // The reward is not passed through the cash balance, which stays at 0.
    EXPECT_EQ(byCatalogueId.data.current_cash, 0);
    EXPECT_EQ(CashOut(server, player, OfReward(kPayPal10)).code, kCodeNoWaitingReward) << "paid out once";

    std::int32_t record = RedeemRecord(server, player, kPayPal1);
    // This time the id is that of the record, so both kinds of id lead to the reward.
    ASSERT_EQ(CashOut(server, player, OfReward(record)).code, 0);
    EXPECT_EQ(CashOut(server, player, OfReward(record)).code, kCodeNoWaitingReward);

    auto records = server.Post<std::vector<MallRewardRedeemHistoryInfo>>(
        "/v1/redeem/reward/record", protocol::EmptyResponse{}, player.token);
    ASSERT_EQ(records.data.size(), 2u);
    for (const MallRewardRedeemHistoryInfo& r : records.data)
        EXPECT_EQ(r.redeem_cash_status, kPayoutProcessing);
    // Both requests named an amount of 1, yet 10.00 and 1.00 were recorded.
    EXPECT_EQ(Scalar(server, "SELECT SUM(cash_cents) FROM mall_cashouts"), 1000 + 100)
        << "each reward's own value";
    EXPECT_TRUE(CashRecords(server, player).empty()) << "reward payouts show in the reward records";
    server.Server().Clock().Advance(kPayoutSeconds + 60);
    // The records are read again because the first list still holds the earlier status.
    records = server.Post<std::vector<MallRewardRedeemHistoryInfo>>("/v1/redeem/reward/record",
                                                                    protocol::EmptyResponse{}, player.token);
    for (const MallRewardRedeemHistoryInfo& r : records.data) EXPECT_EQ(r.redeem_cash_status, kPayoutPaid);
    ExpectBalancesEqualLedger(server);
}

TEST(CashOut, OnlyPlausibleEmailAddressesAreTaken) {
    struct Case {
        const char* address;
        bool plausible;
    };
    // The refused rows cover a missing or second @, a domain without a dot, misplaced dots and
    // hyphens, spaces, underscores in the domain and bytes outside ASCII. The last part of the
    // domain needs more than one character and no digits.
    const Case cases[] = {
        {"ada@example.com", true},
        {"ada.lovelace+paypal@mail.example.co.uk", true},
        {"o'brien@ex-ample.org", true},
        {"", false},
        {"ada", false},
        {"ada@", false},
        {"@example.com", false},
        {"ada@example", false},
        {"ada@@example.com", false},
        {"ada@b@example.com", false},
        {"ada lovelace@example.com", false},
        {".ada@example.com", false},
        {"ada..l@example.com", false},
        {"ada@-example.com", false},
        {"ada@example..com", false},
        {"ada@example.c", false},
        {"ada@example.c0m", false},
        {"ada@exa_mple.com", false},
        {"\xC3\xA5sa@example.com", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsPlausibleEmail(c.address), c.plausible) << c.address;
    // The part before the @ may have 64 characters; one more is refused.
    EXPECT_TRUE(IsPlausibleEmail(std::string(64, 'a') + "@example.com"));
    EXPECT_FALSE(IsPlausibleEmail(std::string(65, 'a') + "@example.com"));
}

}  // namespace
}  // namespace tindra::server::testing
