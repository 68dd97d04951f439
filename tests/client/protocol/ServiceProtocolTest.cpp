/*
 * Pins the JSON form of the records for check-in, invitations, the leaderboard, the mall, tasks
 * and the offerwall. The first three tests hand sample records to ExpectWireText, which compares
 * the written text and then reads it back into an equal record; the leaderboard check also
 * converts the player's own entry into an ordinary rank entry. The last test only reads, to guard
 * the fraction of a cash balance against being lost. No state passes between the tests.
 */
#include <gtest/gtest.h>

#include "client/community/CheckInProtocol.h"
#include "client/community/InviteProtocol.h"
#include "client/community/LeaderBoardProtocol.h"
#include "client/mall/MallProtocol.h"
#include "client/sdk/OfferwallProtocol.h"
#include "client/tasks/TaskProtocol.h"
#include "protocol/JsonProblems.h"
#include "protocol/JsonRecord.h"
#include "tests/client/protocol/ExpectWireText.h"

namespace tindra {
namespace {

using testing::ExpectWireText;

TEST(ServiceProtocol, CheckInInvitationAndLeaderboardRecordsWriteTheirKeysInDeclarationOrderAndReadBack) {
    // Neither 0.45 nor 0.1 is exact as a float; 0.1f is about 0.100000001. The text must hold the
    // short forms, and these must read back to the same floats.
    ExpectWireText(CheckInResponseData{.current_coins = 1500,
                                       .current_cash = 0.45f,
                                       .already_sign_day = 4,
                                       .reward_list = {{.reward_type = 1, .reward = 0.1f}}},
                   R"({"current_coins":1500,"current_cash":0.45,"already_sign_day":4,)"
                   R"("reward_list":[{"reward_type":1,"reward":0.1}]})");
    // Key case follows the field: InviteCode is capitalised among lower-case keys, while the
    // request below uses invite_code. Correcting either spelling would change the protocol.
    // has_be_invite_reward is 0 and is still written.
    ExpectWireText(
        InviteInfoResponse{.invite_reward_type = 1,
                           .invite_reward = 500.5f,
                           .be_invited_reward_type = 2,
                           .be_invited_reward = 1000.5f,
                           .max_invite_count = 10,
                           .current_invite_count = 3,
                           .InviteCode = "AB12CD",
                           .has_invite_reward = 1,
                           .has_be_invite_reward = 0,
                           .invite_expire_day = 6},
        R"({"invite_reward_type":1,"invite_reward":500.5,"be_invited_reward_type":2,)"
        R"("be_invited_reward":1000.5,"max_invite_count":10,"current_invite_count":3,)"
        R"("InviteCode":"AB12CD","has_invite_reward":1,"has_be_invite_reward":0,"invite_expire_day":6})");
    ExpectWireText(InviteRewardRequest{.type = 1, .invite_code = "ZX98"},
                   R"({"type":1,"invite_code":"ZX98"})");
    // The similar pairs have different values, type 1 against reward_type 3 and new_invite_count 2
    // against current_invite_count 4, so a value written under the wrong key would show.
    ExpectWireText(InviteRewardData{.current_coins = 2000,
                                    .current_cash = 1.5f,
                                    .type = 1,
                                    .reward_type = 3,
                                    .reward = 250.5f,
                                    .new_invite_count = 2,
                                    .current_invite_count = 4},
                   R"({"current_coins":2000,"current_cash":1.5,"type":1,"reward_type":3,"reward":250.5,)"
                   R"("new_invite_count":2,"current_invite_count":4})");
    // The three places that describe a player differ in shape: winner_info has a name and an
    // avatar, entries of rank_infos add coins and jackpot_type, and self_info has coins and rank.
    // The record is kept in a variable because SelfRankInfo() is called on it below.
    LeaderBoardResponse board{.draw_time = 1700086400,
                              .winner_info = {.name = "Cy", .avatar = "4"},
                              .rank_infos = {{.name = "Di", .avatar = "1", .coins = 9000, .jackpot_type = 2}},
                              .self_info = {.name = "Me", .avatar = "0", .coins = 120, .rank = 57}};
    ExpectWireText(board, R"({"draw_time":1700086400,"winner_info":{"name":"Cy","avatar":"4"},)"
                          R"("rank_infos":[{"name":"Di","avatar":"1","coins":9000,"jackpot_type":2}],)"
                          R"("self_info":{"name":"Me","avatar":"0","coins":120,"rank":57}})");
    // SelfRankInfo() carries over name, avatar and coins, leaves out the rank of 57 and gives
    // jackpot_type 0, since self_info has no such key. The extra parentheses stop the macro from
    // splitting at the commas inside the braces.
    EXPECT_TRUE((board.SelfRankInfo() ==
                 LeaderBoardRankInfo{.name = "Me", .avatar = "0", .coins = 120, .jackpot_type = 0}));
}

TEST(ServiceProtocol, MallRecordsWriteTheirKeysInDeclarationOrderAndReadBack) {
    // This request and the next give identical text although their types differ, so the JSON alone
    // does not tell which list is wanted.
    ExpectWireText(MallRewardListRequest{.country = "US"}, R"({"country":"US"})");
    ExpectWireText(MallCashListRequest{.country = "US"}, R"({"country":"US"})");
    // The fractions here are exact as floats, so what counts is the notation: the price must come
    // out as 50000.5 and not with an exponent, and an inventory of 0 must not be dropped.
    ExpectWireText(MallRewardInfo{.id = 11,
                                  .name = "Gift",
                                  .value = 5.5f,
                                  .price_type = 1,
                                  .price = 50000.5f,
                                  .describe = "A card",
                                  .link = "l",
                                  .type = 1,
                                  .inventory = 0},
                   R"({"id":11,"name":"Gift","value":5.5,"price_type":1,"price":50000.5,"describe":"A card",)"
                   R"("link":"l","type":1,"inventory":0})");
    ExpectWireText(MallCashInfo{.name = "PayPal", .img_link = "i", .min_cash = 25.5f},
                   R"({"name":"PayPal","img_link":"i","min_cash":25.5})");
    // cash keeps its cents as 25.25, and the address goes out as typed, since JSON escapes neither
    // the @ nor the dot.
    ExpectWireText(
        MallRedeemCashRequest{.name = "PayPal",
                              .first_name = "Ann",
                              .last_name = "Lee",
                              .email_address = "ann@example.org",
                              .cash = 25.25f,
                              .source = 1,
                              .rewards_record_id = 33},
        R"({"name":"PayPal","first_name":"Ann","last_name":"Lee","email_address":"ann@example.org",)"
        R"("cash":25.25,"source":1,"rewards_record_id":33})");
    // current_cash comes before current_coins here and in MallRewardRedeemInfo, the reverse of the
    // check-in, invite reward and offerwall answers. Replacing these fields with one shared
    // balance record would therefore change some of the texts.
    ExpectWireText(MallRedeemCashResponse{.current_cash = 0.75f, .current_coins = 12},
                   R"({"current_cash":0.75,"current_coins":12})");
    ExpectWireText(MallRewardRedeemRequest{.reward_id = 11}, R"({"reward_id":11})");
    ExpectWireText(
        MallRewardRedeemInfo{.current_cash = 0.5f, .current_coins = 300, .inventory = 7, .reward_key = "K-1"},
        R"({"current_cash":0.5,"current_coins":300,"inventory":7,"reward_key":"K-1"})");
    // redeem_status is 1 and redeem_cash_status 2, so confusing the two similar names fails. The
    // date is carried as a plain string.
    ExpectWireText(MallRewardRedeemHistoryInfo{.id = 33,
                                               .key = "K-1",
                                               .name = "Gift",
                                               .value = 10.5f,
                                               .link = "l",
                                               .type = 2,
                                               .redeem_status = 1,
                                               .redeem_cash_status = 2,
                                               .redeem_cash_success_date = "2024-01-02"},
                   R"({"id":33,"key":"K-1","name":"Gift","value":10.5,"link":"l","type":2,"redeem_status":1,)"
                   R"("redeem_cash_status":2,"redeem_cash_success_date":"2024-01-02"})");
    // The amount is called cash here but value in the reward history above, so the two history
    // records are not interchangeable even where their other keys agree.
    ExpectWireText(
        MallCashRedeemHistoryInfo{.name = "PayPal",
                                  .cash = 30.5f,
                                  .redeem_cash_status = 1,
                                  .redeem_cash_success_date = "2024-01-03"},
        R"({"name":"PayPal","cash":30.5,"redeem_cash_status":1,"redeem_cash_success_date":"2024-01-03"})");
}

TEST(ServiceProtocol, TaskAndOfferWallRecordsWriteTheirKeysInDeclarationOrderAndReadBack) {
    // max_level and current_level occur in total_info with 10 and 7 and in the task entry with 5
    // and 2, so taking them from the wrong level would show. type is sent as a bare integer, which
    // ties LuckySpin to 3.
    ExpectWireText(
        TaskStatus{.total_info = {.max_level = 10,
                                  .current_level = 7,
                                  .jackpot_coins = 5000,
                                  .get_jackpot_reward = 1,
                                  .rank = 3},
                   .task_list = {{.type = static_cast<int32_t>(E_TaskType::LuckySpin),
                                  .max_level = 5,
                                  .current_level = 2,
                                  .next_level_goal = 20,
                                  .current_count = 12,
                                  .reward_cash = 50}}},
        R"({"total_info":{"max_level":10,"current_level":7,"jackpot_coins":5000,)"
        R"("get_jackpot_reward":1,"rank":3},"task_list":[{"type":3,"max_level":5,"current_level":2,)"
        R"("next_level_goal":20,"current_count":12,"reward_cash":50}]})");
    // The expected 1 fixes the number JackPot has on the wire.
    ExpectWireText(TaskRewardRequest{.type = static_cast<int32_t>(E_TaskRewardType::JackPot)},
                   R"({"type":1})");
    // 12.35f is stored as about 12.3500004 and must still be written as 12.35. ticket_info comes
    // last, as a nested object with its own type that is separate from reward_type.
    ExpectWireText(
        TaskRewardResponse{.reward_index = 4,
                           .reward = 2.5f,
                           .reward_type = 4,
                           .current_coins = 800,
                           .current_cash = 12.35f,
                           .ticket_info = {.type = 2, .count = 6, .has_free = 1, .draw_time = 1700086400}},
        R"({"reward_index":4,"reward":2.5,"reward_type":4,"current_coins":800,"current_cash":12.35,)"
        R"("ticket_info":{"type":2,"count":6,"has_free":1,"draw_time":1700086400}})");
    // reward_list holds bare numbers here, not objects as in the check-in answer, and their order
    // is kept.
    ExpectWireText(OfferwallRespose{.current_coins = 4200, .current_cash = 0.25f, .reward_list = {100, 250}},
                   R"({"current_coins":4200,"current_cash":0.25,"reward_list":[100,250]})");
}

TEST(ServiceProtocol, TaskRewardAnswerKeepsTheCentsOfTheCashBalance) {
    // The balance replaces the player's cash, so a whole-dollar reading would lose what scratch cards paid.
    protocol::JsonProblems problems;
    // Comparing floats for equality works because the reader turns 12.35 into the nearest float,
    // the very value the literal 12.35f has.
    EXPECT_EQ(protocol::FromJsonText<TaskRewardResponse>(R"({"current_cash":12.35})", &problems).current_cash,
              12.35f);
    // A balance without cents can arrive as the integer 12. The float field must accept it as
    // 12.0f, and the check below requires that no problem is recorded for it.
    EXPECT_EQ(protocol::FromJsonText<TaskRewardResponse>(R"({"current_cash":12})", &problems).current_cash,
              12.0f);
    EXPECT_TRUE(problems.empty());
}

}  // namespace
}  // namespace tindra
