/*
 * Pins the JSON form of the records used for login, account binding, feedback, server time and
 * data deletion, and of the large user information answer. The first two tests build records with
 * designated initializers and hand them to ExpectWireText, which compares the written text
 * character for character and then reads it back into an equal record. The last test goes the
 * other way: it parses a server envelope whose payload has missing and extra keys, and checks what
 * lands in the fields. The tests share no state, so their order does not matter.
 */
#include <gtest/gtest.h>
#include <string>

#include "client/net/FeedbackProtocol.h"
#include "client/net/LoginProtocol.h"
#include "client/net/ServerTimeProtocol.h"
#include "client/ui/main/DeleteDataProtocol.h"
#include "protocol/JsonProblems.h"
#include "protocol/JsonRecord.h"
#include "protocol/ServerResponse.h"
#include "tests/client/protocol/ExpectWireText.h"

namespace tindra {
namespace {

using namespace LoginProtocol;
using testing::ExpectWireText;

// C++ wants designated initializers in declaration order, so swapping two fields of a record stops
// this from compiling, while a newly added field that gets written appears as an extra key and
// fails the text comparison. Record and expected text have to change together.
TEST(AccountProtocol, LoginRequestsAndAnswersWriteTheirKeysInDeclarationOrderAndReadBack) {
    ExpectWireText(
        LoginRequest{.account = "fb-42",
                     .account_type = 1,
                     .device_id = "dev-7",
                     .name = "Tindra_123456",
                     .avatar = "0"},
        R"({"account":"fb-42","account_type":1,"device_id":"dev-7","name":"Tindra_123456","avatar":"0"})");
    ExpectWireText(InfoRequest{.user_type = 1, .country = "US"}, R"({"user_type":1,"country":"US"})");
    ExpectWireText(
        BindAccountRequest{.account = "fb-42", .account_type = 1, .name = "Ann", .avatar = "aHR0cA=="},
        R"({"account":"fb-42","account_type":1,"name":"Ann","avatar":"aHR0cA=="})");
    ExpectWireText(LoginResponse{.token = "tok"}, R"({"token":"tok"})");
    // The two nested records have the same keys but different values, so exchanging them would
    // show. As a float, 0.05f is really about 0.0500000007; the expected 0.05 holds because the
    // writer emits short digits that still read back to the same float.
    ExpectWireText(
        BindAccountResponse{
            .bind_info = {.name = "Bound", .avatar = "2", .current_coins = 90, .current_cash = 3.25f},
            .guess_info = {.name = "Guest", .avatar = "0", .current_coins = 10, .current_cash = 0.05f}},
        R"({"bind_info":{"name":"Bound","avatar":"2","current_coins":90,"current_cash":3.25},)"
        R"("guess_info":{"name":"Guest","avatar":"0","current_coins":10,"current_cash":0.05}})");
    // The expected text is a raw literal, so its backslashes are real characters: the quotes and
    // the newline must go out as two-character JSON escapes and come back as single characters.
    ExpectWireText(FeedbackRequest{.content = "Great \"game\"\n"}, R"({"content":"Great \"game\"\n"})");
    // Keys keep the exact letter case of the fields, here localTime beside CurrentTime. The Unix
    // time must be written in full, without an exponent or a fraction.
    ExpectWireText(ServerTimeResponse{.localTime = 0.5f, .CurrentTime = 1700000000},
                   R"({"localTime":0.5,"CurrentTime":1700000000})");
    ExpectWireText(DeleteDataRequest{.account = "dev-7"}, R"({"account":"dev-7"})");
}

// The lists have at least one entry and the optional configs are set, because an unset optional
// leaves its key out of the text and its fields would go unchecked.
TEST(AccountProtocol, UserInformationCarriesEveryFeatureStateInItsOwnKeysAndOrder) {
    // The configs of scratch_info and lotto_info name their types because they are optionals,
    // which a bare designated list cannot initialize. The jackpot of 5000000000 lies above the
    // unsigned 32-bit limit of 4294967295, and the lotto draw_time of 4102444800 above the signed
    // one of 2147483647, so both fields need a wider type.
    InfoResponse info{
        .user_info = {.account_type = 1,
                      .name = "Tindra_123456",
                      .avatar = "0",
                      .coins = 1234,
                      .cash = 12.01f,
                      .first_login_time = 1700000000,
                      .user_type = 1},
        .scratch_info = {.free_count = 7,
                         .is_cd = 1,
                         .cd_end_time = 1700003600,
                         .egg_reward = 2,
                         .card_expired_time = 1700086400,
                         .config = ScratchConfig{.daily_card_count = 30,
                                                 .rv_card_rate = 0.25f,
                                                 .lucky_card_rate = 0.1f,
                                                 .egg_card_count = 5,
                                                 .cd_card_count = 10,
                                                 .cd_duration = 3600,
                                                 .free_card_count = 8}},
        .wheel_info = {.free_count = 3,
                       .rv_count = 4,
                       .rv_recover_count = 1,
                       .coin_spin_count = 2,
                       .is_rv_cd = 1,
                       .rv_cd_end_time = 1700000600,
                       .reset_time = 1700086400,
                       .reward_list = {{.reward = 0.5f, .reward_type = 1, .rate = "5%"},
                                       {.reward = 2.5f, .reward_type = 2, .rate = "1%"}},
                       .config = {.reward_count = 8,
                                  .daily_free_count = 3,
                                  .coin_spin_max = 5,
                                  .coin_spin_cosh = 500,
                                  .rv_spin_count = 6,
                                  .rv_recover_max = 9,
                                  .rv_recover_start = 2,
                                  .rv_recover_duration = 900,
                                  .rv_recover_count = 11}},
        .ticket_info = {.winner_list = {{.type = 2,
                                         .is_self = 1,
                                         .reward_cash = 100,
                                         .user_name = "Ann",
                                         .user_avatar = "3"}},
                        .ticker_list = {{.type = 1, .count = 12, .has_free = 1, .draw_time = 1700001000}},
                        .free_wheel_config = {1, 5, 10},
                        .config = {{.type = 4,
                                    .name = "Monthly",
                                    .cash = 1000.5f,
                                    .draw_interval = 720,
                                    .max_count = 99,
                                    .max_buy_count = 20,
                                    .price = 300}}},
        .lotto_info = {.issue = "20240101",
                       .draw_time = 4102444800,
                       .jackpot = 5000000000,
                       .reward_rules =
                           {{.level = 5, .match_num = 6, .reward = 0.75f, .reward_type = 1, .rate = "1/100"}},
                       .config = LottoConfigInfo{.max_count = 3, .about_add_number_duration = 600},
                       .number_list = {"[1,2,3,4,5,6]", "[7, 8, 9, 10, 11, 12]"}},
        .sign_info = {.can_sign = 1,
                      .already_sign_day = 3,
                      .reward_rules = {{.day = 4, .reward_list = {{.reward_type = 0, .reward = 150.5f}}}}},
        .cash_times_info = {
            .times_list = {{.times = 1.5f, .show_1_weight = 1, .show_2_weight = 2, .show_3_weight = 3}}}};
    // number_list holds strings that merely look like arrays, so the spaces in the second one must
    // survive, whereas free_wheel_config is a real array of numbers. rv_recover_count occurs in
    // wheel_info with 1 and in its config with 11, so mixing up the two levels would fail.
    ExpectWireText(
        info,
        R"({"user_info":{"account_type":1,"name":"Tindra_123456","avatar":"0","coins":1234,"cash":12.01,)"
        R"("first_login_time":1700000000,"user_type":1},)"
        R"("scratch_info":{"free_count":7,"is_cd":1,"cd_end_time":1700003600,"egg_reward":2,)"
        R"("card_expired_time":1700086400,"config":{"daily_card_count":30,"rv_card_rate":0.25,)"
        R"("lucky_card_rate":0.1,"egg_card_count":5,"cd_card_count":10,"cd_duration":3600,"free_card_count":8}},)"
        R"("wheel_info":{"free_count":3,"rv_count":4,"rv_recover_count":1,"coin_spin_count":2,"is_rv_cd":1,)"
        R"("rv_cd_end_time":1700000600,"reset_time":1700086400,)"
        R"("reward_list":[{"reward":0.5,"reward_type":1,"rate":"5%"},{"reward":2.5,"reward_type":2,"rate":"1%"}],)"
        R"("config":{"reward_count":8,"daily_free_count":3,"coin_spin_max":5,"coin_spin_cosh":500,)"
        R"("rv_spin_count":6,"rv_recover_max":9,"rv_recover_start":2,"rv_recover_duration":900,)"
        R"("rv_recover_count":11}},)"
        R"("ticket_info":{"winner_list":[{"type":2,"is_self":1,"reward_cash":100,"user_name":"Ann",)"
        R"("user_avatar":"3"}],"ticker_list":[{"type":1,"count":12,"has_free":1,"draw_time":1700001000}],)"
        R"("free_wheel_config":[1,5,10],"config":[{"type":4,"name":"Monthly","cash":1000.5,"draw_interval":720,)"
        R"("max_count":99,"max_buy_count":20,"price":300}]},)"
        R"("lotto_info":{"issue":"20240101","draw_time":4102444800,"jackpot":5000000000,)"
        R"("reward_rules":[{"level":5,"match_num":6,"reward":0.75,"reward_type":1,"rate":"1/100"}],)"
        R"("config":{"max_count":3,"about_add_number_duration":600},)"
        R"("number_list":["[1,2,3,4,5,6]","[7, 8, 9, 10, 11, 12]"]},)"
        R"("sign_info":{"can_sign":1,"already_sign_day":3,)"
        R"("reward_rules":[{"day":4,"reward_list":[{"reward_type":0,"reward":150.5}]}]},)"
        R"("cash_times_info":{"times_list":[{"times":1.5,"show_1_weight":1,"show_2_weight":2,"show_3_weight":3}]}})");
}

// The extra keys sit at several depths, in a section, in a list entry and beside the sections, and
// their values include arrays and objects. The reader has to skip such a value whole and carry on
// with the keys after it.
TEST(AccountProtocol, AnswerWithUnknownAndMissingKeysReadsWhatIsThereAndDefaultsTheRest) {
    protocol::JsonProblems problems;
    auto answer = protocol::FromJsonText<protocol::ServerResponse<InfoResponse>>(
        R"({"code":0,"t":1700000000,"msg":"ok","server":"v9","data":{)"
        R"("user_info":{"coins":5,"cash":0.5,"vip":true,"badges":[1,2]},)"
        R"("scratch_info":{"free_count":2,"future":{"a":1}},)"
        R"("wheel_info":{"reward_list":[{"reward":1.5,"icon":"x"}]},)"
        R"("lotto_info":{"issue":"7"},)"
        R"("cash_times_info":{},"next_feature":{"b":2}}})",
        &problems);

    // Neither an unknown key nor a missing one is recorded as a problem, so an answer with newer
    // keys still reads without complaint.
    EXPECT_TRUE(problems.empty());
    EXPECT_EQ(answer.code, 0);
    EXPECT_EQ(answer.t, 1700000000);
    const InfoResponse& info = answer.data;
    EXPECT_EQ(info.user_info.coins, 5);
    EXPECT_EQ(info.user_info.cash, 0.5f);
    EXPECT_EQ(info.user_info.name, "");
    EXPECT_EQ(info.scratch_info.free_count, 2);
    // An absent config is told apart from one of zeros, so the configured card rates survive it.
    EXPECT_FALSE(info.scratch_info.config.has_value());
    // ASSERT rather than EXPECT, because the next check indexes entry 0 and must not be reached
    // with an empty list.
    ASSERT_EQ(info.wheel_info.reward_list.size(), 1u);
    // The outer parentheses keep the commas inside the braces from splitting the macro argument.
    // The absent reward_type and rate fall back to 0 and an empty string.
    EXPECT_TRUE(
        (info.wheel_info.reward_list[0] == WheelGridInfo{.reward = 1.5f, .reward_type = 0, .rate = ""}));
    EXPECT_EQ(info.lotto_info.issue, "7");
    EXPECT_FALSE(info.lotto_info.config.has_value());
    // ticket_info and sign_info are absent from the answer, while cash_times_info is present as an
    // empty object; both cases must end in default values.
    EXPECT_TRUE(info.ticket_info == RaffleInfo{});
    EXPECT_TRUE(info.sign_info == CheckInInfo{});
    EXPECT_TRUE(info.cash_times_info.times_list.empty());
}

}  // namespace
}  // namespace tindra
