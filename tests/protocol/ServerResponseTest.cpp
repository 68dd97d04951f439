/*
 * Checks the ServerResponse envelope around a record of its own and around EmptyResponse. It
 * covers the full path from record to JSON text to encoded body and back, the defaults for absent
 * keys, and an empty payload.
 */
#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "protocol/ResponseCoding.h"
#include "protocol/ServerResponse.h"

namespace protocol {
namespace {

// The defaults are unlike zero and the empty string, so a payload that was never filled can be
// told from one that was.
struct Balance {
    float current_coins = -1;
    std::string name = "unset";
    std::vector<int32_t> slots;
    bool operator==(const Balance&) const = default;
};
TINDRA_JSON_RECORD(Balance, current_coins, name, slots);

TEST(ServerResponse, EnvelopeSurvivesTheAnswerEncoding) {
    ServerResponse<Balance> sent{
        .code = kCodeTokenInvalid, .t = 1700000000, .msg = "Grüße 🎉", .data = {12.01f, "名前", {3, 1}}};
    std::string body = EncodeServerResponse(ToJsonText(sent));
    JsonProblems problems;
    auto received = FromJsonText<ServerResponse<Balance>>(DncodeServerResponse(body), &problems);
    EXPECT_EQ(received.code, sent.code);
    EXPECT_EQ(received.t, sent.t);
    EXPECT_EQ(received.msg, sent.msg);
    EXPECT_EQ(received.data, sent.data);
    EXPECT_TRUE(problems.empty());
}

TEST(ServerResponse, AbsentKeysKeepTheirDefaults) {
    auto response = FromJsonText<ServerResponse<Balance>>(R"({"code":1007,"msg":"closed"})");
    EXPECT_EQ(response.code, 1007);
    EXPECT_EQ(response.t, 0);
    EXPECT_EQ(response.msg, "closed");
    // With no data key at all, the payload keeps its own defaults, such as -1 coins.
    EXPECT_EQ(response.data, Balance{});
    EXPECT_EQ(FromJsonText<ServerResponse<Balance>>("{}").code, kCodeOk);
}

TEST(ServerResponse, EmptyResponseWritesAnEmptyObjectAndTakesAnyObject) {
    EXPECT_EQ(ToJsonText(ServerResponse<EmptyResponse>{}), R"({"code":0,"t":0,"msg":"","data":{}})");
    JsonProblems problems;
    (void)FromJsonText<ServerResponse<EmptyResponse>>(R"({"data":{"anything":[1]}})", &problems);
    // Unknown keys inside data are ignored and not reported as problems.
    EXPECT_TRUE(problems.empty());
}

}  // namespace
}  // namespace protocol
