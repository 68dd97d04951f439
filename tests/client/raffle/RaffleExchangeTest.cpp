/*
 * Runs the raffle requests against the test server and checks what they send, what they store and
 * which events they raise. The parameterized test plays one table row at a time: the fixture seeds
 * RaffleData, the server returns the row's code and data, and the counts and events are compared
 * afterwards. The plain tests cover the request paths and fields, and the way a login reply fills
 * RaffleData. Since RaffleData and GlobalEvents are shared by the whole process, the seeding in
 * the fixture is what gives the rows a known start.
 */
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

#include "client/core/GlobalEvents.h"
#include "client/net/ServerManager.h"
#include "client/raffle/RaffleData.h"
#include "client/raffle/RaffleServerManager.h"
#include "client/tasks/TaskProtocol.h"
#include "tests/client/net/GameServerFixture.h"

namespace tindra {
namespace {

using testing::Envelope;
using testing::ReceivedPost;
using Json = nlohmann::ordered_json;

// Selects which RaffleServerManager call the test makes for a row.
enum class Exchange { Buy, Double, Winner };

// One table row: the reply to give (code and data) and the state and events expected after it. The
// expected counts are absolute values, so a row that changes nothing repeats the seeded 5 hourly
// tickets.
struct ExchangeCase {
    std::string name;
    Exchange exchange;
    int code;
    Json data;
    bool answered;            // something handed back
    std::vector<int> bought;  // OnBuyRaffle values raised
    int taskEvents;           // OnTaskFinished(Raffle) raised
    std::vector<int> counts;  // Hourly, Daily, Weekly, Monthly count observables after
    int hourlyItemCount;      // the hourly item's count after
};

const Json kTask = {{"current_level", 1}, {"reward_list", {{{"reward", 5}, {"reward_type", 0}}}}};
// Has a level but no rewards, to show that the presence of a task record alone does not raise
// OnTaskFinished.
const Json kEmptyTask = {{"current_level", 1}, {"reward_list", Json::array()}};

// Rows start from 5 hourly tickets. The reply's ticket_count is the new total and replaces the old
// one: the doubling adds 3 but reports 11, and 11 is stored, not 5 + 3 = 8. Event values come from
// buy_count or add_count instead. The refused buy and the refused doubling carry complete data, so
// only their nonzero code can be what stops them from being applied.
std::vector<ExchangeCase> Cases() {
    return {
        {"a buy sets the held tickets and raises both events",
         Exchange::Buy,
         0,
         {{"type", 1}, {"buy_count", 3}, {"ticket_count", 8}, {"task_reward", kTask}},
         true,
         {3},
         1,
         {8, 0, 0, 0},
         8},
        {"a buy for a type without an item still sets its count and raises",
         Exchange::Buy,
         0,
         {{"type", 2}, {"buy_count", 4}, {"ticket_count", 4}, {"task_reward", kTask}},
         true,
         {4},
         1,
         {5, 4, 0, 0},
         5},
        {"type 5 changes no count",
         Exchange::Buy,
         0,
         {{"type", 5}, {"buy_count", 2}, {"ticket_count", 9}},
         true,
         {2},
         0,
         {5, 0, 0, 0},
         5},
        {"an empty task reward raises no task event",
         Exchange::Buy,
         0,
         {{"type", 1}, {"buy_count", 1}, {"ticket_count", 6}, {"task_reward", kEmptyTask}},
         true,
         {1},
         0,
         {6, 0, 0, 0},
         6},
        {"a refused buy hands back and changes nothing",
         Exchange::Buy,
         1093,
         {{"type", 1}, {"buy_count", 3}, {"ticket_count", 8}, {"task_reward", kTask}},
         false,
         {},
         0,
         {5, 0, 0, 0},
         5},
        {"the doubling raises its added tickets and no task event",
         Exchange::Double,
         0,
         {{"type", 1}, {"add_count", 3}, {"ticket_count", 11}, {"task_reward", kTask}},
         true,
         {3},
         0,
         {11, 0, 0, 0},
         11},
        {"a refused doubling changes nothing",
         Exchange::Double,
         1095,
         {{"type", 1}, {"add_count", 3}, {"ticket_count", 11}},
         false,
         {},
         0,
         {5, 0, 0, 0},
         5},
        {"a winner answer changes nothing",
         Exchange::Winner,
         0,
         {{"current_cash", 13.37}, {"reward_info", {{"type", 1}, {"is_self", 1}, {"reward_cash", 1}}}},
         true,
         {},
         0,
         {5, 0, 0, 0},
         5},
        {"a refused winner request hands back nothing",
         Exchange::Winner,
         1096,
         Json::object(),
         false,
         {},
         0,
         {5, 0, 0, 0},
         5},
    };
}

class RaffleExchangeTest : public testing::GameServerFixture,
                           public ::testing::WithParamInterface<ExchangeCase> {
protected:
    RaffleExchangeTest() {
        RaffleInfo info;
        // Only the hourly raffle gets an item, which lets the rows for types 2 and 5 show what
        // happens when the reply names a raffle without one.
        info.ticker_list = {{1, 5, 0, kServerTime + 600}};
        RaffleData::Instance().InitServerData(info);
    }
};

TEST_P(RaffleExchangeTest, AnAnswerIsAppliedOnlyWhenAcceptedAndRaisesTheEventsItOwes) {
    const ExchangeCase& c = GetParam();
    // The same reply goes out whatever path is posted to; c refers to the test parameter, which
    // outlives the handler's use here.
    Answer([&](const ReceivedPost&) {
        return Envelope(Json{{"code", c.code}, {"msg", ""}, {"data", c.data}});
    });
    // Declared before the subscriptions, because locals are destroyed in reverse order and the
    // callbacks write to these two.
    std::vector<int> bought;
    int taskEvents = 0;
    auto onBuy = GlobalEvents::OnBuyRaffle.Subscribe([&](int count) { bought.push_back(count); });
    auto onTask = GlobalEvents::OnTaskFinished.Subscribe([&](E_TaskType type, const TaskReward&) {
        EXPECT_EQ(type, E_TaskType::Raffle);
        ++taskEvents;
    });
    bool answered = false;
    switch (c.exchange) {
        case Exchange::Buy:
            // The request names type 1 in every buy row, even where the reply says 2 or 5. The
            // count that changes is therefore chosen by the type in the reply, not by the one
            // asked for.
            answered = Run(RaffleServerManager::OnBuyRaffle(1, 1, 3, true)).has_value();
            break;
        case Exchange::Double:
            answered = Run(RaffleServerManager::OnBuyDoubleRaffle(1)).has_value();
            break;
        case Exchange::Winner:
            answered = Run(RaffleServerManager::OnRequestRaffleWinner(1)).has_value();
            break;
    }
    EXPECT_EQ(answered, c.answered);
    EXPECT_EQ(bought, c.bought);
    EXPECT_EQ(taskEvents, c.taskEvents);
    RaffleData& data = RaffleData::Instance();
    // The four observables are compared as one vector, so a count written to the wrong raffle
    // shows up too.
    EXPECT_EQ((std::vector<int>{data.HourlyRaffleCount.Value(), data.DailyRaffleCount.Value(),
                                data.WeeklyRaffleCount.Value(), data.MonthlyRaffleCount.Value()}),
              c.counts);
    // The hourly item and the hourly observable hold the same number separately; both have to
    // follow a reply.
    EXPECT_EQ(data.FindItem(1)->count, c.hourlyItemCount);
    EXPECT_EQ(data.raffleItems.size(), 1u) << "no item is made up for another type";
}

// GoogleTest accepts only letters, digits and underscores in these names, so other characters
// become underscores: "type 5 changes no count" turns into type_5_changes_no_count. Row names must
// stay distinct after that. The cast to unsigned char is needed because std::isalnum is undefined
// for negative values.
INSTANTIATE_TEST_SUITE_P(Cases, RaffleExchangeTest, ::testing::ValuesIn(Cases()), [](const auto& info) {
    std::string name;
    for (char ch : info.param.name) name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
    return name;
});

class RaffleRequestTest : public testing::GameServerFixture {};

TEST_F(RaffleRequestTest, EachExchangeSendsItsRecordToItsPath) {
    // The first three arguments are sent as type, buy_type and count; zeros are sent as "0" and
    // not left out.
    Run(RaffleServerManager::OnBuyRaffle(3, 0, 0, false));
    Run(RaffleServerManager::OnBuyDoubleRaffle(2));
    Run(RaffleServerManager::OnRequestRaffleWinner(4));
    std::vector<ReceivedPost> posts = Received();
    // Stops the test here on a wrong number of posts, since the lines below index the vector.
    ASSERT_EQ(posts.size(), 3u);
    EXPECT_EQ(posts[0].path, "/v1/ticket/buy");
    EXPECT_EQ(posts[0].Field("type"), "3");
    EXPECT_EQ(posts[0].Field("buy_type"), "0");
    EXPECT_EQ(posts[0].Field("count"), "0");
    EXPECT_EQ(posts[1].path, "/v1/ticket/buy/double");
    EXPECT_EQ(posts[1].Field("type"), "2");
    EXPECT_EQ(posts[2].path, "/v1/ticket/winner");
    EXPECT_EQ(posts[2].Field("type"), "4");
}

TEST_F(RaffleRequestTest, LoginFillsTheRafflesAndADrawTimeOfZeroLeavesThatTimeUnset) {
    // The three tickers cover a normal raffle, one with a draw time of zero and one of type 9,
    // which has no count among the four raffles.
    Json tickets = {{"winner_list", {{{"type", 1}, {"is_self", 1}, {"reward_cash", 1}, {"user_name", "A"}}}},
                    {"ticker_list",
                     {{{"type", 1}, {"count", 2}, {"has_free", 1}, {"draw_time", kServerTime + 60}},
                      {{"type", 2}, {"count", 7}, {"has_free", 0}, {"draw_time", 0}},
                      {{"type", 9}, {"count", 4}, {"has_free", 1}, {"draw_time", kServerTime + 90}}}},
                    {"free_wheel_config", {1, 2, 3}},
                    {"config", {{{"type", 1}, {"name", "Hourly"}, {"cash", 1}, {"draw_interval", 1}}}}};
    // Login takes two steps: the login path yields the token, and any other path gets the user
    // data that carries ticket_info.
    Answer([&](const ReceivedPost& post) {
        if (post.path == "/v1/user/login") return Envelope(0, {{"token", "tok"}});
        return Envelope(0, {{"user_info", {{"first_login_time", kServerTime}}}, {"ticket_info", tickets}});
    });
    Run(ServerManager::LoginAsync(""));
    RaffleData& data = RaffleData::Instance();
    EXPECT_EQ(data.HourlyRaffleCount.Value(), 2);
    EXPECT_EQ(data.HourlyRaffleFree.Value(), 1);
    EXPECT_EQ(data.HourlyDrawTime(), FromUnixSeconds(kServerTime + 60));
    EXPECT_EQ(data.DailyRaffleCount.Value(), 7);
    EXPECT_EQ(data.DailyDrawTime(), RaffleData::kNoDrawTime);
    // The type 9 ticker is kept as an item as well, so three items are stored.
    EXPECT_EQ(data.raffleItems.size(), 3u);
    EXPECT_EQ(data.raffleRewards.size(), 1u);
    EXPECT_EQ(data.raffleWheelConfigs, (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(data.raffleConfigs.at(0).name, "Hourly");
}

}  // namespace
}  // namespace tindra
