/*
 * Sends mall requests to a scripted server and checks both directions: the path and fields that
 * went out, and how the answer comes back. AnswerWith fixes the reply, Run carries the exchange
 * through, and Last gives the newest post. The list requests yield an optional, filled on code 0
 * and empty on a refusal, while redemptions return the whole answer so that the caller can read
 * code and message. A list reply of the wrong shape ends in a cancellation.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "client/mall/MallServerManager.h"
#include "engine/async/Cancellation.h"
#include "tests/client/net/GameServerFixture.h"

namespace tindra {
namespace {

using nlohmann::ordered_json;
using testing::Envelope;
using testing::ReceivedPost;

class MallExchangeTest : public testing::GameServerFixture {
protected:
    void AnswerWith(int code, ordered_json data) {
        // The code and data are copied into the handler, which runs after this call has returned.
        Answer([=](const ReceivedPost&) { return Envelope(code, data); });
    }
    ReceivedPost Last() const {
        auto received = Received();
        // Calling back() on an empty vector is undefined, so a missing request is turned into a
        // plain failure.
        if (received.empty()) throw std::runtime_error("nothing was sent");
        return received.back();
    }
};

TEST_F(MallExchangeTest, EachExchangeGoesToItsPathWithItsBody) {
    AnswerWith(0, ordered_json::array());
    Run(MallServerManager::RequestMallListAsync("US"));
    EXPECT_EQ(Last().path, "/v1/redeem/reward/list");
    EXPECT_EQ(Last().Field("country"), "US");
    Run(MallServerManager::RequestCashListAsync("US", false));
    EXPECT_EQ(Last().path, "/v1/redeem/cash/list");
    EXPECT_EQ(Last().Field("country"), "US");
    Run(MallServerManager::RequestRedeemRewardHistoryAsync());
    EXPECT_EQ(Last().path, "/v1/redeem/reward/record");
    EXPECT_EQ(Last().Names().front(), "t");
    Run(MallServerManager::RequestRedeemCashHistoryAsync());
    EXPECT_EQ(Last().path, "/v1/redeem/cash/record");

    // The reply changes shape here, since a redemption is answered with an object and the lists
    // above with an array.
    AnswerWith(0, {{"current_coins", 5}, {"inventory", 3}});
    Run(MallServerManager::RequestRedeemRewardAsync(6));
    EXPECT_EQ(Last().path, "/v1/redeem/reward");
    EXPECT_EQ(Last().Field("reward_id"), "6");
}

TEST_F(MallExchangeTest, ACashOutFromTheBalanceSendsSourceZeroAndRecordZero) {
    AnswerWith(0, {{"current_cash", 2.0}, {"current_coins", 9}});
    // The trailing 10, 0, 0 are the cash and the two zeros sent as source and rewards_record_id.
    MallRedeemCashRequest request{"PayPal", "Ada", "Lovelace", "ada@example.com", 10, 0, 0};
    auto answer = Run(MallServerManager::RequestRedeemCashAsync(request));
    EXPECT_EQ(answer.code, 0);
    EXPECT_FLOAT_EQ(answer.data.current_cash, 2.0f);
    ReceivedPost sent = Last();
    EXPECT_EQ(sent.path, "/v1/redeem/cash");
    EXPECT_EQ(sent.Field("name"), "PayPal");
    EXPECT_EQ(sent.Field("first_name"), "Ada");
    EXPECT_EQ(sent.Field("email_address"), "ada@example.com");
    EXPECT_EQ(sent.Field("source"), "0");
    EXPECT_EQ(sent.Field("rewards_record_id"), "0");
    EXPECT_EQ(std::stod(sent.Field("cash")), 10.0);
}

TEST_F(MallExchangeTest, ListsComeInServerOrderAnEmptyOneIsNoErrorAndARefusalIsNoList) {
    AnswerWith(0, ordered_json::array());
    auto empty = Run(MallServerManager::RequestMallListAsync("US"));
    ASSERT_TRUE(empty.has_value());
    EXPECT_TRUE(empty->empty());
    EXPECT_EQ(logs.Count(engine::LogType::Error), 0);

    // 25 stands before 5, so sorting the options by minimum would put 5 in front and fail the
    // test.
    AnswerWith(
        0, ordered_json::array({{{"name", "PayPal"}, {"min_cash", 25}}, {{"name", "B"}, {"min_cash", 5}}}));
    auto options = Run(MallServerManager::RequestCashListAsync("US", true));
    ASSERT_TRUE(options.has_value());
    ASSERT_EQ(options->size(), 2u);
    EXPECT_FLOAT_EQ(options->front().min_cash, 25.0f);

    for (int code : {1, 1070}) {
        AnswerWith(code, ordered_json::object());
        EXPECT_FALSE(Run(MallServerManager::RequestRedeemCashHistoryAsync()).has_value()) << code;
    }
}

TEST_F(MallExchangeTest, ARedemptionRefusalComesBackWholeWithItsMessage) {
    Answer([](const ReceivedPost&) {
        return Envelope(ordered_json{{"code", 1002}, {"t", kServerTime}, {"msg", "sold out"}, {"data", {}}});
    });
    auto answer = Run(MallServerManager::RequestRedeemRewardAsync(1));
    EXPECT_EQ(answer.code, 1002);
    EXPECT_EQ(answer.msg, "sold out");
}

TEST_F(MallExchangeTest, AListAnsweredWithAnObjectFailsAsALostConnection) {
    // The code says success, but an object is no list; this throws instead of giving the empty
    // optional of a refusal.
    AnswerWith(0, ordered_json::object());
    EXPECT_THROW(Run(MallServerManager::RequestMallListAsync("US")), engine::OperationCanceledException);
}

}  // namespace
}  // namespace tindra
