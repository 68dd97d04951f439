/*
 * Follows lotto data from the server into LottoData: ticket texts at login, the issue with its
 * limits, and the answer to a submitted ticket. The fixture's scripted server replies to the
 * requests, and Run drives the asynchronous calls to their end. Submitting has two stages:
 * LottoNumberAsync sends the numbers and raises the global events, and ApplyNumberAnswer then
 * updates LottoData and names the outcome. The tests check the stages separately, so the last one
 * feeds answers in without a server.
 */
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

#include "client/core/GlobalEvents.h"
#include "client/lotto/LottoData.h"
#include "client/lotto/LottoServerManager.h"
#include "client/net/ServerManager.h"
#include "client/tasks/TaskProtocol.h"
#include "tests/client/net/GameServerFixture.h"

namespace tindra {
namespace {

using testing::Envelope;
using testing::ReceivedPost;
using testing::ServerReply;
using Tickets = std::vector<std::vector<int>>;

// One login's ticket texts and what must come of them. A non-empty error selects the failing
// branch, where tickets is not looked at and the stored list must stay empty.
struct TicketCase {
    std::vector<std::string> texts;
    Tickets tickets;    // expected when `error` is empty
    std::string error;  // a piece of the expected message
};

class LottoDataTest : public testing::GameServerFixture, public ::testing::WithParamInterface<TicketCase> {};

// Login sends the issue; a ticket that does not parse fails the login with a message naming it.
TEST_P(LottoDataTest, TicketTextsFromTheLoginParseStrictly) {
    const TicketCase& c = GetParam();
    nlohmann::ordered_json lotto = {
        {"issue", "20310508"}, {"draw_time", kServerTime + 30}, {"jackpot", 10000}, {"number_list", c.texts}};
    // Login needs more than one request: the first reply carries just the token, and the lotto
    // issue comes with the later one.
    Answer([&](const ReceivedPost& post) {
        if (post.path == "/v1/user/login") return Envelope(0, {{"token", "tok"}});
        return Envelope(0, {{"user_info", {{"first_login_time", kServerTime}}}, {"lotto_info", lotto}});
    });
    if (c.error.empty()) {
        Run(ServerManager::LoginAsync(""));
        EXPECT_EQ(LottoData::Instance().number_list, c.tickets);
        EXPECT_EQ(LottoData::Instance().issue, "20310508");
    } else {
        // Caught by hand because the message is checked too; it has to name what was wrong with
        // the ticket.
        try {
            Run(ServerManager::LoginAsync(""));
            FAIL() << "the login went through";
        } catch (const std::invalid_argument& error) {
            EXPECT_NE(std::string(error.what()).find(c.error), std::string::npos) << error.what();
        }
        EXPECT_TRUE(LottoData::Instance().number_list.empty());
    }
}

// Spaces after commas are accepted, and a login without tickets is valid. "[1,2,,4,5,6]" still has
// six fields, so it fails for the empty field and not for the count.
INSTANTIATE_TEST_SUITE_P(Tickets, LottoDataTest,
                         ::testing::Values(TicketCase{{"[1,2,3,4,5,6]", "[7, 8, 9, 10, 11, 12]"},
                                                      {{1, 2, 3, 4, 5, 6}, {7, 8, 9, 10, 11, 12}},
                                                      ""},
                                           TicketCase{{}, {}, ""},
                                           TicketCase{{"[1,x,3,4,5,6]"}, {}, "\"x\" is not a number"},
                                           TicketCase{{"[1,2,,4,5,6]"}, {}, "is not a number"},
                                           TicketCase{{"[1,2,3,4,5]"}, {}, "holds 5 numbers, not 6"},
                                           TicketCase{{"[1,2,3,4,5,6,7]"}, {}, "holds 7 numbers"}));

class LottoExchangeTest : public testing::GameServerFixture {};

TEST_F(LottoExchangeTest, WithoutConfigTheLimitsStayZeroAndTheDrawIsCountedOnTheServerClock) {
    LottoInfo info;
    info.draw_time = kServerTime + 30;
    LottoData& data = LottoData::Instance();
    // The info has no config yet, so both limits are expected to be zero while the draw time
    // already works.
    data.InitServerData(info);
    EXPECT_EQ(data.stop_pick_time, 0);
    EXPECT_EQ(data.max_count, 0);
    EXPECT_FALSE(data.AlreadyAward());
    EXPECT_EQ(data.DrawDownTime(), 30);

    // One step of 30 s lands exactly on the draw time. That moment already counts as drawn, and
    // the countdown reads 0.
    host.Step(1, 30.0);
    EXPECT_TRUE(data.AlreadyAward());
    EXPECT_EQ(data.DrawDownTime(), 0);

    // The first value becomes max_count and the second stop_pick_time, in seconds. Applying the
    // info a second time fills in the limits that were zero.
    info.config = LottoConfigInfo{3, 600};
    data.InitServerData(info);
    EXPECT_EQ(data.stop_pick_time, 600);
    EXPECT_EQ(data.max_count, 3);
}

TEST_F(LottoExchangeTest, AClosedIssueAnswerRaisesChoosedOnceAndStoresNothing) {
    // Code 1007 stands for an issue that no longer takes tickets, and ends in the outcome Closed
    // below.
    Answer([](const ReceivedPost&) {
        return Envelope(1007, {{"lotto_info", {{"draw_time", kServerTime + 100}}}});
    });
    int choosed = 0;
    auto subscription = GlobalEvents::OnLottoChoosed.Subscribe([&] { ++choosed; });
    auto answer = Run(LottoServerManager::LottoNumberAsync({1, 2, 3, 4, 5, 6}));
    // Counted before ApplyNumberAnswer runs, so the event comes from the sending stage.
    EXPECT_EQ(choosed, 1);
    EXPECT_EQ(Received().at(0).path, "/v1/lotto/number");
    // Both sides are parsed first, so spacing in the sent text does not matter.
    EXPECT_EQ(nlohmann::json::parse(Received().at(0).Field("number")),
              nlohmann::json::parse("[1,2,3,4,5,6]"));
    EXPECT_EQ(LottoServerManager::ApplyNumberAnswer(answer, {1, 2, 3, 4, 5, 6}), LottoSubmitOutcome::Closed);
    EXPECT_TRUE(LottoData::Instance().number_list.empty());
}

TEST_F(LottoExchangeTest, ATaskRewardRaisesTaskFinishedForTheLotto) {
    Answer([](const ReceivedPost&) {
        return Envelope(0, {{"task_reward",
                             {{"current_level", 2}, {"reward_list", {{{"reward", 5}, {"reward_type", 0}}}}}},
                            {"lotto_info", {{"draw_time", kServerTime + 100}}}});
    });
    std::vector<E_TaskType> finished;
    // Collecting the types in a list proves two things at once: the event is raised exactly once,
    // and its type is Lotto.
    auto subscription = GlobalEvents::OnTaskFinished.Subscribe(
        [&](E_TaskType type, const TaskReward&) { finished.push_back(type); });
    Run(LottoServerManager::LottoNumberAsync({1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(finished, std::vector<E_TaskType>{E_TaskType::Lotto});
}

TEST_F(LottoExchangeTest, AnAcceptedTicketIsAddedOrTheMovedOnIssueAdoptedAndARefusalAdoptsTheServersTickets) {
    LottoData& data = LottoData::Instance();
    data.draw_time = kServerTime + 100;
    protocol::ServerResponse<LottoNumberResponse> answer;
    // The draw time equals the one already held and the answer lists no tickets, so the submitted
    // ticket is added on the client side.
    answer.data.lotto_info = {"A", kServerTime + 100, 10000, {}};
    EXPECT_EQ(LottoServerManager::ApplyNumberAnswer(answer, {1, 2, 3, 4, 5, 6}),
              LottoSubmitOutcome::Accepted);
    EXPECT_EQ(data.number_list, (Tickets{{1, 2, 3, 4, 5, 6}}));

    // Three held already: nothing of the refused ticket stays, the server's three are shown.
    answer.code = 1045;
    // On a refusal the server's list replaces the local one. The held ticket is among the three
    // and must not appear twice, and 9 to 14 must not appear at all.
    answer.data.lotto_info.number_list = {"[1,2,3,4,5,6]", "[2,3,4,5,6,7]", "[3,4,5,6,7,8]"};
    EXPECT_EQ(LottoServerManager::ApplyNumberAnswer(answer, {9, 10, 11, 12, 13, 14}),
              LottoSubmitOutcome::Refused);
    EXPECT_EQ(data.number_list.size(), 3u);
    EXPECT_EQ(data.number_list.back(), (std::vector<int>{3, 4, 5, 6, 7, 8}));

    answer.code = 0;
    // The accepted ticket went into a later issue. Its list replaces the three old tickets, and
    // since it already contains the submitted one, that must not be added again: the result is one
    // ticket, not two or four.
    answer.data.lotto_info = {"B", kServerTime + 90000, 10000, {"[9, 10, 11, 12, 13, 14]"}};
    EXPECT_EQ(LottoServerManager::ApplyNumberAnswer(answer, {9, 10, 11, 12, 13, 14}),
              LottoSubmitOutcome::Accepted);
    EXPECT_EQ(data.issue, "B");
    EXPECT_EQ(data.number_list, (Tickets{{9, 10, 11, 12, 13, 14}}));
}

}  // namespace
}  // namespace tindra
