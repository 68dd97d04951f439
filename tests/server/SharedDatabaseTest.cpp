/*
 * Puts two server processes on one PostgreSQL database under load, kills one midway and checks
 * that no balance, stock or ticket count is left half changed. Ten accounts are logged in and
 * funded, fifty client threads play for three seconds, a new process replaces the killed one, and
 * then all clients ask for the winner of the same draw. The final checks read the tables directly
 * and compare them with each other. The test moves the servers' clock, so later requests are
 * signed with the real time plus a measured offset.
 */
#include <atomic>
#include <chrono>
#include <csignal>
#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>
#include <regex>
#include <thread>

#include "client/net/LoginProtocol.h"
#include "client/scratch/ScratchProtocol.h"
#include "client/spin/WheelServerProtocol.h"
#include "engine/net/FormEncoder.h"
#include "protocol/ResponseCoding.h"
#include "protocol/Signing.h"
#include "server/account/AccountStore.h"
#include "server/account/Ledger.h"
#include "server/core/EnvelopeCodes.h"
#include "server/core/ServerClock.h"
#include "server/core/storage/PostgresStorage.h"
#include "tests/server/support/ChildProcess.h"
#include "tests/server/support/LedgerCheck.h"
#include "tests/server/support/PostgresInstance.h"
#include "tests/server/support/TestServer.h"

namespace tindra::server::testing {
namespace {

using namespace std::chrono_literals;

constexpr int kDevices = 10;
constexpr int kClientsPerDevice = 5;
constexpr std::int32_t kPayPal10 = 6;  // the catalogue's scarcest reward: 5 a day

// One tindra-server process on the shared database.
struct ServerOnDatabase {
    // Only starts the process and does not wait for it, so that two can be starting at the same
    // time; ReadPorts does the waiting.
    ServerOnDatabase(const std::string& uri, const std::string& salt)
        : process(TINDRA_SERVER_PROGRAM,
                  {"--port", "0", "--time-port", "0", "--db", uri, "--db-pool", "8", "--salt", salt,
                   "--allow-test-endpoints"},
                  {}) {}

    // The program prints its two URLs once both listeners are bound (after the migrations).
    void ReadPorts() {
        std::smatch match;
        std::string game = process.ReadLine(60s);
        if (std::regex_search(game, match, std::regex(R"(game server http://127\.0\.0\.1:(\d+)/v)")))
            port = static_cast<std::uint16_t>(std::stoi(match[1]));
        std::string time = process.ReadLine(60s);
        if (std::regex_search(time, match, std::regex(R"(time service http://127\.0\.0\.1:(\d+)/)")))
            timePort = static_cast<std::uint16_t>(std::stoi(match[1]));
        // ASSERT_NE leaves only this function, so the caller has to check the ports itself before
        // it goes on.
        ASSERT_NE(port, 0) << game << process.ReadAllErrors();
    }

    ChildProcess process;
    std::uint16_t port = 0;
    std::uint16_t timePort = 0;
};

// Returns 0 when there is no usable answer, which no comparison with the real time can match.
std::int64_t ServerTime(std::uint16_t timePort) {
    httplib::Client client("127.0.0.1", timePort);
    auto result = client.Get("/v1/now");
    if (!result || result->status != 200) return 0;
    return nlohmann::json::parse(result->body).at("CurrentTime").get<std::int64_t>();
}

// A signed call that may find no server (the one killed): the envelope's code, or nothing.
std::optional<nlohmann::json> TryPost(std::uint16_t port, const std::string& salt, const std::string& path,
                                      nlohmann::ordered_json parameters, const std::string& token,
                                      std::int64_t now) {
    // These fields go in before CreateToken runs, so the signature covers them; one added later
    // would not be covered.
    parameters["t"] = now;
    if (!token.empty()) parameters["token"] = token;
    parameters["version_code"] = 1;
    parameters["test"] = 0;
    protocol::FormFields form = protocol::CreateForm(parameters, protocol::CreateToken(parameters, salt));
    httplib::Client client("127.0.0.1", port);
    client.set_read_timeout(10s);
    auto result =
        client.Post(("/v" + path).c_str(), engine::EncodeForm(form), "application/x-www-form-urlencoded");
    if (!result) return std::nullopt;
    // A status other than 200 becomes a negative code, 500 becoming -500, so callers can tell it
    // from the codes in an envelope.
    if (result->status != 200) return nlohmann::json{{"code", -result->status}};
    return nlohmann::json::parse(protocol::DncodeServerResponse(result->body));
}

// The envelope's code for the calls of a running server; a call without an answer fails the test.
std::int32_t CodeOf(const std::optional<nlohmann::json>& answer) {
    EXPECT_TRUE(answer) << "no answer";
    return answer ? answer->at("code").get<std::int32_t>() : -1;
}

TEST(SharedDatabase, TwoServerProcessesServeTheSamePlayersAtOnceAndOneKilledLeavesNothingHalfApplied) {
    const std::string uri = SharedPostgres().NewDatabase();
    const std::string salt = RandomSalt();
    // Both start together, so both migrate the empty database at once; the schema lock lets one do it.
    auto first = std::make_unique<ServerOnDatabase>(uri, salt);
    auto second = std::make_unique<ServerOnDatabase>(uri, salt);
    first->ReadPorts();
    second->ReadPorts();
    ASSERT_TRUE(first->port != 0 && second->port != 0);

    const std::int64_t wall = ServerClock().Now();
    std::vector<std::string> tokens;
    for (int device = 0; device < kDevices; ++device) {
        const std::string name = "device-" + std::to_string(device);
        LoginProtocol::LoginRequest login{name, 0, name, "Tindra_123456", "0"};
        auto answer = TryPost(first->port, salt, "/v1/user/login", protocol::ToJson(login), "", wall);
        ASSERT_EQ(CodeOf(answer), kCodeOk);
        tokens.push_back(answer->at("data").at("token").get<std::string>());
    }
    // A token from one process is good on the other, and the clock moved through one moves both: to five
    // past a midnight, away from every draw and daily reset.
    const std::int64_t step = NextMidnight(wall) + 300 - wall;
    // Signed with the unmoved time, because the clock moves only once this call is handled.
    ASSERT_EQ(CodeOf(TryPost(second->port, salt, "/v1/test/clock", {{"seconds", step}}, tokens[0], wall)),
              kCodeOk);
    const std::int64_t moved = ServerTime(first->timePort);
    EXPECT_NEAR(static_cast<double>(moved), static_cast<double>(wall + step), 5.0);
    // Read from the first process although the second was told to move, so it also shows that the
    // shift is shared. From here on the requests carry ServerClock().Now() + offset.
    const std::int64_t offset = moved - ServerClock().Now();

    // The test's own way into the database, used to fund the accounts now and to inspect the
    // tables at the end.
    PostgresStorage storage(uri, 2);
    {
        auto tx = storage.Begin();
        for (int device = 0; device < kDevices; ++device) {
            auto account = FindAccount(*tx, "device-" + std::to_string(device), 0);
            ASSERT_TRUE(account);
            // The starting coins go through Credit so that they get ledger rows as well; a balance
            // set directly would not match its ledger in the final check.
            ASSERT_TRUE(Credit(*tx, account->id, 2'000'000, 0, "test.start", wall + step));
        }
        tx->Commit();
    }

    std::atomic<bool> killed{false};
    std::atomic<int> unanswered{0};
    std::atomic<int> failedOnTheLiving{0};
    const auto end = std::chrono::steady_clock::now() + 3s;
    std::vector<std::thread> clients;
    for (int client = 0; client < kDevices * kClientsPerDevice; ++client) {
        clients.emplace_back([&, client] {
            const bool onSecond = client % 2 == 1;  // the five clients of a device use both processes
            const std::uint16_t port = onSecond ? second->port : first->port;
            const std::string& token = tokens[client % kDevices];
            for (int round = 0; std::chrono::steady_clock::now() < end; ++round) {
                // Taken anew each round, since the servers' clock runs on while the load lasts.
                const std::int64_t now = ServerClock().Now() + offset;
                std::pair<const char*, nlohmann::ordered_json> call;
                switch (round % 4) {
                    case 0:
                        // This case runs on rounds 0, 4, 8 and so on, so round % 8 makes the first
                        // field alternate between 0 and 1.
                        call = {"/v1/scratch/action",
                                protocol::ToJson(ScratchProtocol::ScratchRequest{round % 8 == 0 ? 0 : 1, 0})};
                        break;
                    case 1:
                        call = {"/v1/wheel/spin", protocol::ToJson(SpinWheelRequest{0})};
                        break;
                    case 2:
                        // Five tickets a purchase, so ten purchases bring an account to the 50
                        // checked at the end. Later ones are refused with a code, which does not
                        // count as a failure.
                        call = {"/v1/ticket/buy", {{"type", 1}, {"buy_type", 1}, {"count", 5}}};
                        break;
                    default:
                        call = {"/v1/redeem/reward", {{"reward_id", kPayPal10}}};
                        break;
                }
                auto answer = TryPost(port, salt, call.first, call.second, token, now);
                if (!answer) {
                    if (!(onSecond && killed)) ++failedOnTheLiving;
                    ++unanswered;
                    continue;
                }
                const std::int32_t code = answer->at("code").get<std::int32_t>();
                // Ordinary refusals, such as for a reward that has run out, pass here; only a
                // server error or a status other than 200 counts.
                if (code == kCodeServerError || code < 0) ++failedOnTheLiving;
            }
        });
    }
    // Half of the three seconds run with both processes and half with the first alone.
    std::this_thread::sleep_for(1500ms);
    // Set before the signal: a client whose call is cut off by the kill must already see the flag
    // as true, or it would count the loss against the living process.
    killed = true;
    // SIGKILL cannot be caught, so the process gets no chance to finish or undo its work.
    // PostgreSQL rolls back whatever transactions its connections had open.
    second->process.Signal(SIGKILL);
    // The clients reach second by reference, so they must all have ended before it is replaced
    // below.
    for (std::thread& client : clients) client.join();
    EXPECT_EQ(failedOnTheLiving, 0) << "every call to a living process is answered, none with a server error";
    EXPECT_GT(unanswered, 0) << "the killed process stopped answering";

    // A new process on the same database finds it whole and serves the same players.
    second = std::make_unique<ServerOnDatabase>(uri, salt);
    second->ReadPorts();
    EXPECT_EQ(CodeOf(TryPost(second->port, salt, "/v1/info", nlohmann::ordered_json::object(), tokens[1],
                             ServerClock().Now() + offset)),
              kCodeOk);

    // An hour on, the draw the tickets were for is due, and every client asks both processes at once.
    ASSERT_EQ(CodeOf(TryPost(first->port, salt, "/v1/test/clock", {{"seconds", 3600}}, tokens[0],
                             ServerClock().Now() + offset)),
              kCodeOk);
    std::vector<std::thread> askers;
    std::atomic<int> winnerFailures{0};
    for (int client = 0; client < kDevices * kClientsPerDevice; ++client) {
        askers.emplace_back([&, client] {
            const std::uint16_t port = client % 2 == 1 ? second->port : first->port;
            // The offset was measured before the clock moved on by another hour, so 3600 is added;
            // without it the requests would be an hour old and refused as stale.
            auto answer = TryPost(port, salt, "/v1/ticket/winner", {{"type", 1}}, tokens[client % kDevices],
                                  ServerClock().Now() + offset + 3600);
            if (!answer || answer->at("code").get<std::int32_t>() != kCodeOk) ++winnerFailures;
        });
    }
    for (std::thread& asker : askers) asker.join();
    EXPECT_EQ(winnerFailures, 0);

    EXPECT_EQ(BalancesDifferingFromLedger(storage), std::vector<std::string>{});
    // One read transaction serves all the counts below, so they are compared as of the same state.
    auto tx = storage.BeginRead();
    // The maximum picks the worst row: 5 taken of a stock of 5 gives 0, and a sixth would give 1.
    auto stock = tx->QueryOne(
        "SELECT COUNT(*), COALESCE(MAX(s.taken - r.daily_stock), 0) FROM mall_stock s"
        " JOIN mall_rewards r ON r.id = s.reward_id");
    EXPECT_GT(stock->Int(0), 0) << "the load redeemed something";
    EXPECT_LE(stock->Int(1), 0) << "no stock below 0";
    EXPECT_EQ(tx->QueryOne("SELECT COUNT(*) FROM mall_redemptions")->Int(0),
              tx->QueryOne("SELECT COALESCE(SUM(taken), 0) FROM mall_stock")->Int(0))
        << "every item taken is one redemption";
    // Exactly 5 and not merely at most 5: the fifty clients keep asking, so the day's stock has to
    // run out. This needs the whole run to stay within one day, as the start just after midnight
    // ensures.
    EXPECT_EQ(tx->QueryOne("SELECT COUNT(*) FROM mall_redemptions WHERE reward_id = ?", {kPayPal10})->Int(0),
              5);
    auto tickets =
        tx->QueryOne("SELECT COUNT(*), COALESCE(MAX(bought), 0) FROM raffle_entries WHERE type = 1");
    EXPECT_GT(tickets->Int(0), 0);
    // A maximum of 50 is ten purchases of five; 55 would mean that one purchase too many had
    // slipped past the limit.
    EXPECT_EQ(tickets->Int(1), 50) << "the hourly limit of 50 reached and never exceeded";
    EXPECT_EQ(tx->QueryOne("SELECT COUNT(*) FROM ledger WHERE reason = 'raffle.buy'")->Int(0),
              tx->QueryOne("SELECT COUNT(*) FROM raffle_purchases")->Int(0))
        << "each purchase paid once";
    // Fifty clients asked for the due draw at about the same time through two processes. One
    // request has to settle it and the others have to find it settled; a second row here or a
    // second payout below would mean that it was drawn twice.
    EXPECT_EQ(tx->QueryOne("SELECT COUNT(*) FROM raffle_draws WHERE type = 1")->Int(0), 1);
    EXPECT_EQ(tx->QueryOne("SELECT COUNT(*) FROM ledger WHERE reason = 'raffle.win'")->Int(0), 1)
        << "the draw settled and paid once";
}

}  // namespace
}  // namespace tindra::server::testing
