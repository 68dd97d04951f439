/*
 * Pins the JSON form of the requests and answers of the scratch, cash multiplier, lotto, wheel and
 * raffle features. The record tests build a value, spell out the text it should give and let
 * ExpectWireText check both directions. Answers with a task reward share kTaskReward and splice
 * its text, kTaskRewardText, into the expected string, so these two must change together. The last
 * test only parses, to show that optional parts missing from a spin answer can be told apart from
 * parts that hold a zero or an empty list.
 */
#include <gtest/gtest.h>
#include <optional>
#include <string>

#include "client/lotto/LottoProtocol.h"
#include "client/raffle/RaffleProtocol.h"
#include "client/rewards/CashTimesProtocol.h"
#include "client/scratch/ScratchProtocol.h"
#include "client/spin/WheelServerProtocol.h"
#include "protocol/JsonProblems.h"
#include "protocol/JsonRecord.h"
#include "tests/client/protocol/ExpectWireText.h"

namespace tindra {
namespace {

using testing::ExpectWireText;

// 0.3f and 0.2f have no exact binary value, so the round trip depends on the writer choosing the
// short forms 0.3 and 0.2 and the reader landing on the same floats again.
const TaskReward kTaskReward{
    .maxLevel = 5,
    .current_level = 2,
    .reward_cash = 0.3f,
    .reward_list = {{.reward = 0.2f, .reward_type = 1}, {.reward = 1.5f, .reward_type = 4}}};
// This is a plain C string, so an expected text that joins it with other literals has to start
// from a std::string; two pointers cannot be added.
constexpr const char* kTaskRewardText =
    R"({"maxLevel":5,"current_level":2,"reward_cash":0.3,)"
    R"("reward_list":[{"reward":0.2,"reward_type":1},{"reward":1.5,"reward_type":4}]})";

TEST(GameProtocol, ScratchRecordsWriteTheirKeysInDeclarationOrderAndReadBack) {
    using namespace ScratchProtocol;
    // action is a plain integer, hence the cast. The expected 3 fixes the number EasterEgg has on
    // the wire, so renumbering the enum fails here.
    ExpectWireText(
        ScratchRequest{.action = static_cast<int32_t>(E_ScratchDataUpdateMode::EasterEgg), .is_rv = 1},
        R"({"action":3,"is_rv":1})");
    // reward and reward_type occur both in cover_info and in the entries of reward_list, with
    // different values, so a mix-up of the levels would show.
    ScratchResponse response{
        .scratch_info = {.is_cd = 1, .cd_end_time = 1700003600, .card_expired_time = 1700086400},
        .user_info = {.current_coins = 900, .current_cash = 1.25f, .current_scratch_count = 4},
        .card_list = {{.cover_info = {.reward = 0.5f, .reward_type = 2, .need_match_count = 3},
                       .result = {.cover_match_count = 3,
                                  .win_cover_reward = 1,
                                  .coin_reward = 20,
                                  .cash_reward = 0.05f,
                                  .reward_list = {{.reward = 0.05f, .reward_type = 1},
                                                  {.reward = 20.5f, .reward_type = 0}}}}},
        .task_reward = kTaskReward};
    // The temporary std::string lives until the call has returned, which keeps the string_view
    // parameter of ExpectWireText valid. The last brace closes the whole answer, after the spliced
    // task reward.
    ExpectWireText(
        response,
        std::string(R"({"scratch_info":{"is_cd":1,"cd_end_time":1700003600,"card_expired_time":1700086400},)"
                    R"("user_info":{"current_coins":900,"current_cash":1.25,"current_scratch_count":4},)"
                    R"("card_list":[{"cover_info":{"reward":0.5,"reward_type":2,"need_match_count":3},)"
                    R"("result":{"cover_match_count":3,"win_cover_reward":1,"coin_reward":20,)"
                    R"("cash_reward":0.05,"reward_list":[{"reward":0.05,"reward_type":1},)"
                    R"({"reward":20.5,"reward_type":0}]}}],"task_reward":)") +
            kTaskRewardText + "}");
    // No task level finished: the key is left out, not sent empty.
    response.task_reward.reset();
    // An empty list behaves differently from an unset optional: card_list is still written, as [],
    // while the task_reward key disappears together with its comma.
    response.card_list.clear();
    ExpectWireText(
        response,
        R"({"scratch_info":{"is_cd":1,"cd_end_time":1700003600,"card_expired_time":1700086400},)"
        R"("user_info":{"current_coins":900,"current_cash":1.25,"current_scratch_count":4},"card_list":[]})");
}

TEST(GameProtocol, CashMultiplierRecordsWriteTheirKeysInDeclarationOrderAndReadBack) {
    // A default request still sends source; a zero is not dropped from the text.
    ExpectWireText(CashTimesRequest{}, R"({"source":0})");
    ExpectWireText(CashTimesResponse{.current_cash = 3.75f, .times = 1.5f, .reward_cash = 0.15f},
                   R"({"current_cash":3.75,"times":1.5,"reward_cash":0.15})");
}

TEST(GameProtocol, LottoRecordsWriteTheirKeysInDeclarationOrderAndReadBack) {
    // The last number, 8, is smaller than the ones before it, so sorting the list on the way would
    // be noticed.
    ExpectWireText(LottoNumberRequest{.number = {3, 14, 15, 26, 35, 8}}, R"({"number":[3,14,15,26,35,8]})");
    // A record with nothing to write still gives an object, not null or an empty text.
    ExpectWireText(LottoWinnerRequest{}, "{}");
    // The same draw serves as lotto_info in the number answer and as next_info in the winner
    // answer, so both keys are held to one form.
    LottoWinnerNextInfo next{
        .issue = "20240102", .draw_time = 1700090000, .jackpot = 100000, .number_list = {"[1,2,3,4,5,6]"}};
    constexpr const char* kNextText =
        R"({"issue":"20240102","draw_time":1700090000,"jackpot":100000,"number_list":["[1,2,3,4,5,6]"]})";
    ExpectWireText(
        LottoNumberResponse{.task_reward = kTaskReward, .lotto_info = next},
        std::string(R"({"task_reward":)") + kTaskRewardText + R"(,"lotto_info":)" + kNextText + "}");
    // Entries of this reward_list put reward_type before reward, whereas those of kTaskReward have
    // reward first: the order follows each record's own declaration. win_number is an array of
    // numbers, unlike the strings in number_list, and win_jackpot is written although it is 0.
    ExpectWireText(
        LottoWinnerResponse{.user_info = {.current_coins = 77, .current_cash = 9.5f},
                            .result = {.win_number = {1, 9, 17, 25, 33, 4},
                                       .win_jackpot = 0,
                                       .coin_reward = 50.5f,
                                       .cash_reward = 0.25f,
                                       .reward_list = {{.level = 2,
                                                        .match_num = 3,
                                                        .reward_type = static_cast<int32_t>(
                                                            LottoWinnerResultRewardType::Cash),
                                                        .reward = 0.25f}}},
                            .next_info = next},
        std::string(
            R"({"user_info":{"current_coins":77,"current_cash":9.5},)"
            R"("result":{"win_number":[1,9,17,25,33,4],"win_jackpot":0,"coin_reward":50.5,"cash_reward":0.25,)"
            R"("reward_list":[{"level":2,"match_num":3,"reward_type":1,"reward":0.25}]},"next_info":)") +
            kNextText + "}");
}

TEST(GameProtocol, WheelRecordsWriteTheirKeysInDeclarationOrderAndReadBack) {
    // The 2 for Coin here and the 6 for Monthly at the end of this test tie the enumerators to the
    // numbers that travel.
    ExpectWireText(SpinWheelRequest{.type = static_cast<int32_t>(WheelSpinType::Coin)}, R"({"type":2})");
    // result names its type because it is an optional, which a bare designated list cannot
    // initialize; user_info and wheel_info are plain nested records and need no name.
    ExpectWireText(
        SpinWheelResponse{.user_info = {.current_coins = 4500,
                                        .current_cash = 2.75f,
                                        .current_wheel_free = 1,
                                        .current_wheel_rv = 2},
                          .result = WheelRewardResult{.reward_index = 6, .reward = 100, .reward_type = 0},
                          .wheel_info = {.rv_recover_count = 1,
                                         .coin_spin_count = 3,
                                         .is_rv_cd = 1,
                                         .rv_cd_end_time = 1700000900,
                                         .reset_time = 1700086400},
                          .task_reward = kTaskReward},
        std::string(R"({"user_info":{"current_coins":4500,"current_cash":2.75,"current_wheel_free":1,)"
                    R"("current_wheel_rv":2},"result":{"reward_index":6,"reward":100,"reward_type":0},)"
                    R"("wheel_info":{"rv_recover_count":1,"coin_spin_count":3,"is_rv_cd":1,)"
                    R"("rv_cd_end_time":1700000900,"reset_time":1700086400},"task_reward":)") +
            kTaskRewardText + "}");
    ExpectWireText(SpinItem{.type = static_cast<int32_t>(SpinRewardType::Monthly), .count = 0.5f},
                   R"({"type":6,"count":0.5})");
}

TEST(GameProtocol, RaffleRecordsWriteTheirKeysInDeclarationOrderAndReadBack) {
    ExpectWireText(RaffleBuyRequest{.type = 3, .buy_type = 1, .count = 5},
                   R"({"type":3,"buy_type":1,"count":5})");
    // The request calls the number of tickets count and the answer calls it buy_count; each key is
    // pinned as it stands.
    ExpectWireText(RaffleBuyResponse{.type = 3,
                                     .buy_type = 1,
                                     .buy_count = 5,
                                     .current_coins = 700,
                                     .ticket_count = 9,
                                     .task_reward = kTaskReward},
                   std::string(R"({"type":3,"buy_type":1,"buy_count":5,"current_coins":700,"ticket_count":9,)"
                               R"("task_reward":)") +
                       kTaskRewardText + "}");
    ExpectWireText(RaffleBuyDoubleRequest{.type = 2}, R"({"type":2})");
    // With std::nullopt the text ends after ticket_count. Reading it back finds no task_reward key
    // and leaves the optional empty, which is what makes the two records compare equal.
    ExpectWireText(
        RaffleBuyDoubleResponse{
            .type = 2, .current_coins = 650, .add_count = 4, .ticket_count = 8, .task_reward = std::nullopt},
        R"({"type":2,"current_coins":650,"add_count":4,"ticket_count":8})");
    ExpectWireText(RaffleWinnerRequest{.type = 1}, R"({"type":1})");
    ExpectWireText(
        RaffleWinnerResponse{
            .current_cash = 15.25f,
            .reward_info =
                {.type = 1, .is_self = 0, .reward_cash = 10, .user_name = "Bo", .user_avatar = "5"},
            .next_info = {.type = 1, .count = 2, .has_free = 1, .draw_time = 1700003600}},
        R"({"current_cash":15.25,"reward_info":{"type":1,"is_self":0,"reward_cash":10,"user_name":"Bo",)"
        R"("user_avatar":"5"},"next_info":{"type":1,"count":2,"has_free":1,"draw_time":1700003600}})");
    ExpectWireText(RaffleBuyFreeRequest{.type = 4, .buy_type = 0}, R"({"type":4,"buy_type":0})");
}

// The first answer omits result and task_reward; the second has both, but with index 0 and an
// empty list, which default records could hold too. The presence of the key alone decides
// has_value(), so callers must test that and not look for a zero index.
TEST(GameProtocol, SpinAnswerWithoutResultOrTaskRewardIsToldApartFromOneWithThem) {
    protocol::JsonProblems problems;
    auto bare = protocol::FromJsonText<SpinWheelResponse>(
        R"({"user_info":{"current_coins":3},"wheel_info":{"reset_time":9},"bonus":1})", &problems);
    EXPECT_TRUE(problems.empty());
    EXPECT_EQ(bare.user_info.current_coins, 3);
    EXPECT_EQ(bare.wheel_info.reset_time, 9);
    EXPECT_FALSE(bare.result.has_value());
    EXPECT_FALSE(bare.task_reward.has_value());

    // This answer lacks user_info and wheel_info. They are not optional, so their absence cannot
    // be seen afterwards, and it is not recorded as a problem either.
    auto full = protocol::FromJsonText<SpinWheelResponse>(
        R"({"result":{"reward_index":0},"task_reward":{"reward_list":[]}})", &problems);
    EXPECT_TRUE(problems.empty());
    // ASSERT ends the test here on failure, since reading through an empty optional is undefined
    // behaviour.
    ASSERT_TRUE(full.result.has_value());
    EXPECT_EQ(full.result->reward_index, 0);
    ASSERT_TRUE(full.task_reward.has_value());
    EXPECT_TRUE(full.task_reward->reward_list.empty());
}

}  // namespace
}  // namespace tindra
