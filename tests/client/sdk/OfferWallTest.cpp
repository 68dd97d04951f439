/*
 * Plays the offer wall draw against a loopback HTTP server. A test stores an answer with
 * AnswerEnvelope, AskForResults starts the request, and pumping frames lets the reply reach the
 * coin balance and the add-coin event. The route handler runs on the server's thread, so the
 * stored answer and the received bodies are shared with the test under one mutex. One test follows
 * credits that arrive, the other goes through answers that must change neither the balance nor the
 * event list.
 */
#include <gtest/gtest.h>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "client/core/GameConsts.h"
#include "client/core/GlobalEvents.h"
#include "client/sdk/OfferWallServerManager.h"
#include "client/state/PlayerData.h"
#include "protocol/ResponseCoding.h"
#include "tests/client/sdk/AdTestFixture.h"
#include "tests/support/LogCapture.h"

namespace tindra::testing {
namespace {

/// The game server's offer wall endpoint on loopback, answering whatever the test set.
class OfferWallTest : public AdFixture {
protected:
    // The server's address is read only after Start, and the settings carrying it are in use
    // before a test asks for results. The balance starts at 100 so that a leaked 999 or 1234
    // shows.
    OfferWallTest() {
        server.Routes().Post("/v/v1/offerwall/draw",
                             [this](const httplib::Request& request, httplib::Response& response) {
                                 // The answer stays in place until AnswerEnvelope replaces it, so
                                 // repeated requests get the same one.
                                 std::lock_guard lock(m_Mutex);
                                 m_Bodies.push_back(request.body);
                                 response.status = m_Status;
                                 response.set_content(m_Body, "text/plain");
                             });
        server.Start();
        Settings settings;
        settings.dataDir = folder.Path();
        settings.serverUrl = server.Url("/v");
        settings.salt = "0123456789abcdef";
        GameConsts::Use(settings);
        SyncServerClock();
        PlayerData::Instance().Coin().SetValue(100);
    }

    /// The next answers: an envelope with `code` and the credits record, encoded as the server does.
    void AnswerEnvelope(int code, int coins, std::vector<int> rewards, int status = 200) {
        nlohmann::ordered_json envelope{
            {"code", code},
            {"t", 1'700'000'000},
            {"msg", ""},
            {"data", {{"current_coins", coins}, {"current_cash", 1.5}, {"reward_list", rewards}}}};
        // Status and body change under one lock, so a request cannot get the new status with the
        // old body.
        std::lock_guard lock(m_Mutex);
        m_Status = status;
        m_Body = protocol::EncodeServerResponse(envelope.dump());
    }
    std::size_t Requests() {
        std::lock_guard lock(m_Mutex);
        return m_Bodies.size();
    }
    std::string LastBody() {
        std::lock_guard lock(m_Mutex);
        return m_Bodies.empty() ? std::string() : m_Bodies.back();
    }

    engine::testing::LoopbackServer server;
    std::vector<int> added;
    // Declared after `added`, so it is destroyed before the vector its handler writes to.
    engine::Subscription addCoin =
        GlobalEvents::OnOfferWallAddCoin.Subscribe([this](int amount) { added.push_back(amount); });

private:
    std::mutex m_Mutex;
    std::vector<std::string> m_Bodies;
    int m_Status = 200;
    std::string m_Body;
};

TEST_F(OfferWallTest, ThreeCreditsSetTheBalanceThenRaiseOneAddCoinEachInOrderWithoutTheCallerWaiting) {
    AnswerEnvelope(0, 1234, {10, 25, 40});
    OfferWallServerManager::AskForResults(false);
    EXPECT_TRUE(added.empty());  // started, not awaited

    // No frame has run yet, so this late subscription still sees all three credits. Reading 1234
    // each time shows that the balance is set before the first event and that the credits are not
    // added on top, which would give 1244, 1269 and 1309.
    std::vector<int> balanceAtEachCredit;
    auto watch = GlobalEvents::OnOfferWallAddCoin.Subscribe(
        [&](int) { balanceAtEachCredit.push_back(PlayerData::Instance().Coin().Value()); });
    ASSERT_TRUE(PumpUntil([&] { return added.size() == 3; }));
    EXPECT_EQ(added, (std::vector<int>{10, 25, 40}));
    EXPECT_EQ(balanceAtEachCredit, (std::vector<int>{1234, 1234, 1234}));
    // No record of its own: only the common signed fields go in the form.
    EXPECT_EQ(LastBody().rfind("t=", 0), 0u) << LastBody();
}

TEST_F(OfferWallTest, AnEmptyListANonZeroCodeOrAFailedRequestChangeNothing) {
    struct Case {
        const char* what;
        int code;
        std::vector<int> rewards;
        int status;
        int errors;
    };
    // Each case sends a balance of 999, so a balance still at 100 means that the whole record was
    // dropped, even for code 0 with an empty list.
    const Case cases[] = {
        {"no credits", 0, {}, 200, 0},
        {"code 7", 7, {10}, 200, 0},
        {"HTTP 500", 0, {10}, 500, 1},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        engine::testing::LogCapture log;
        AnswerEnvelope(test.code, 999, test.rewards, test.status);
        const std::size_t before = Requests();
        OfferWallServerManager::AskForResults(false);
        // Without this wait the checks below could pass merely because nothing had happened yet.
        // The body is stored before the client has its answer, so the scope must run empty as
        // well.
        ASSERT_TRUE(PumpUntil([&] { return Requests() > before; }));
        game.Step(20);
        ASSERT_TRUE(PumpUntil([&] { return SdkBrenn::Instance()->Scope().ActiveCount() == 0; }));
        EXPECT_TRUE(added.empty());
        EXPECT_EQ(PlayerData::Instance().Coin().Value(), 100);
        EXPECT_EQ(log.Count(engine::LogType::Error, "offer wall draw failed"), test.errors);
    }
}

}  // namespace
}  // namespace tindra::testing
