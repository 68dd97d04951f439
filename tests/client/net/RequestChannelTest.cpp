/*
 * Runs ServerManager's POST and GET calls against a local game server and checks what goes over
 * the wire, what comes back and what is logged. Most tests script the server with Answer, drive a
 * request with Run, then inspect the received posts, the captured logs or the overlay hook calls.
 * Where the normal server cannot produce the failure, a test points the request at a dead port, a
 * silent server or an offline network instead. Settings, token and server clock are reached
 * through static calls, so each test sets the values it depends on before sending.
 */
#include <cstdlib>
#include <gtest/gtest.h>
#include <regex>
#include <string>
#include <vector>

#include "client/core/GameConsts.h"
#include "client/net/LoginProtocol.h"
#include "client/net/ServerManager.h"
#include "client/state/TindraRemoteConfig.h"
#include "engine/async/Cancellation.h"
#include "engine/net/NetworkReachability.h"
#include "protocol/ResponseCoding.h"
#include "protocol/Signing.h"
#include "tests/client/net/GameServerFixture.h"
#include "tests/client/net/LoopbackHttpServer.h"
#include "tests/support/SilentServer.h"

namespace tindra {
namespace {

using testing::Envelope;
using testing::ReceivedPost;
using testing::ServerReply;
using Names = std::vector<std::string>;

// Every onRequest/onResponse raise, as (which, withBlock).
struct HookRecorder {
    // Declared before the subscriptions so that it exists before either callback can append and is
    // destroyed after both. The callbacks hold this object's address, so a recorder must stay
    // where it was built.
    std::vector<std::pair<std::string, bool>> calls;
    engine::Subscription request =
        ServerManager::onRequest.Subscribe([this](bool block) { calls.emplace_back("request", block); });
    engine::Subscription response =
        ServerManager::onResponse.Subscribe([this](bool block) { calls.emplace_back("response", block); });
};

// Sends the body exactly as given and leaves the status at its default. Without the server's
// encoding, even well-formed JSON is an unusable answer.
ServerReply Plain(std::string body) {
    ServerReply reply;
    reply.body = std::move(body);
    return reply;
}

// The answer body of any text, encoded as the server encodes envelopes.
ServerReply Coded(const std::string& text) {
    return Plain(protocol::EncodeServerResponse(text));
}

class RequestChannelTest : public testing::GameServerFixture {};

TEST_F(RequestChannelTest, NoRecordAndNoTokenSendExactlyTVersionCodeTestAndADigestOfTheirValuesInNameOrder) {
    ServerManager::SetAccessToken("");
    TindraRemoteConfig::testType = 3;
    Run(ServerManager::PostDataAsync<protocol::EmptyResponse>("/v1/task/status", false));
    // A default-constructed ordered_json is null, not an empty object, so this covers the untyped
    // call with no record. Both calls must send the same four fields.
    Run(ServerManager::PostDataAsync("/v1/task/status", nlohmann::ordered_json(), false));

    std::vector<ReceivedPost> posts = Received();
    ASSERT_EQ(posts.size(), 2u);
    for (const ReceivedPost& post : posts) {
        EXPECT_EQ(post.path, "/v1/task/status");
        EXPECT_EQ(post.Names(), (Names{"t", "version_code", "test", "digest"}));
        std::string t = post.Field("t");
        // The tolerance allows for the clock moving on between the sync and the send.
        EXPECT_NEAR(std::stoll(t), kServerTime, 2) << "t is the server clock";
        EXPECT_EQ(post.Field("version_code"), "57");
        EXPECT_EQ(post.Field("test"), "3");
        // Sorted by name the fields are t, test, version_code, while the form sends version_code
        // before test. With t = 1000 the hashed text is 1000, 3, 57 and then the salt; following
        // the form's order would put 57 before 3 and give another digest.
        EXPECT_EQ(post.Field("digest"), protocol::GetMd5Hash(t + "3" + "57" + kSalt));
    }
}

TEST_F(RequestChannelTest, RecordFieldsComeFirstInDeclarationOrderThenTheCommonFieldsWithTheStoredToken) {
    ServerManager::SetAccessToken("tok-42");
    LoginProtocol::LoginRequest record{"acc", 1, "dev", "Tindra_123456", "0"};
    Run(ServerManager::PostDataAsync<LoginProtocol::LoginResponse>("/v1/user/login", record, false));

    ASSERT_EQ(Received().size(), 1u);
    ReceivedPost post = Received()[0];
    EXPECT_EQ(post.Names(), (Names{"account", "account_type", "device_id", "name", "avatar", "t", "token",
                                   "version_code", "test", "digest"}));
    EXPECT_EQ(post.Field("token"), "tok-42");
    EXPECT_EQ(post.Field("account_type"), "1");
    // The digest runs over the values in name order, whatever order the form has.
    protocol::FormFields signedFields(post.form.begin(), post.form.end() - 1);
    // The form's last entry is the digest itself, which cannot be part of its own input, so the
    // signed fields stop one short of the end.
    EXPECT_EQ(post.Field("digest"), protocol::DigestOfForm(signedFields, kSalt));
}

TEST_F(RequestChannelTest, AnEnvelopeDecodesAndKeepsItsCodeMessageAndData) {
    Answer([](const ReceivedPost&) {
        return Envelope({{"code", 7}, {"t", 1}, {"msg", "later"}, {"data", {{"token", "abc"}}}});
    });
    auto response = Run(ServerManager::PostDataAsync<LoginProtocol::LoginResponse>("/v1/user/login", false));
    // A code such as 7 is handed to the caller as a normal response, not thrown, so callers have
    // to look at the code themselves.
    EXPECT_EQ(response.code, 7);
    EXPECT_EQ(response.msg, "later");
    EXPECT_EQ(response.data.token, "abc");
    EXPECT_EQ(logs.Count(engine::LogType::Warning, "result is empty"), 0);
}

TEST_F(RequestChannelTest, ARefusedTimeResyncsTheClockFromTheRefusalAndSendsOnceMore) {
    // The server's clock is an hour past the synced one: the first try is refused, the second carries
    // the server's time; a server that refuses again gets no third try.
    const std::int64_t serverNow = kServerTime + 3600;
    for (const bool refusesAgain : {false, true}) {
        SCOPED_TRACE(refusesAgain ? "refused twice" : "refused once");
        // The previous round leaves the clock at the server's time, so it is set back here;
        // otherwise the second round's first try would already be fresh.
        ServerManager::ServerTime().SyncServerTime(ServerTimeResponse{.CurrentTime = kServerTime});
        // Received() keeps growing over both rounds. This count marks where the current round's
        // posts begin, and the older ones are erased before checking.
        const std::size_t earlier = Received().size();
        Answer([&](const ReceivedPost& post) {
            // The first try is about 3600 seconds off and so refused as stale. The retry carries a
            // time within a second or two of serverNow, well inside the 300 allowed, and is
            // refused only when refusesAgain is set.
            const bool stale = std::llabs(std::stoll(post.Field("t")) - serverNow) > 300;
            if (stale || refusesAgain)
                return Envelope(
                    {{"code", protocol::kCodeStaleTime}, {"t", serverNow}, {"msg", "stale"}, {"data", {}}});
            return Envelope({{"code", 0}, {"t", serverNow}, {"msg", ""}, {"data", {{"token", "abc"}}}});
        });
        auto response =
            Run(ServerManager::PostDataAsync<LoginProtocol::LoginResponse>("/v1/user/login", false));

        std::vector<ReceivedPost> posts = Received();
        posts.erase(posts.begin(), posts.begin() + static_cast<std::ptrdiff_t>(earlier));
        ASSERT_EQ(posts.size(), 2u);
        EXPECT_NEAR(std::stoll(posts[0].Field("t")), kServerTime, 2);
        EXPECT_NEAR(std::stoll(posts[1].Field("t")), serverNow, 2);
        // The time is one of the signed values, so the retry needs a new digest; resending the
        // first one with the new time would not match.
        EXPECT_EQ(posts[1].Field("digest"),
                  protocol::DigestOfForm(protocol::FormFields(posts[1].form.begin(), posts[1].form.end() - 1),
                                         kSalt));
        EXPECT_NEAR(ServerManager::ServerTime().NowStamp(), serverNow, 2) << "later requests start from it";
        // After a second refusal the caller gets the stale-time envelope as its response, with an
        // empty token, and no exception.
        EXPECT_EQ(response.code, refusesAgain ? protocol::kCodeStaleTime : protocol::kCodeOk);
        EXPECT_EQ(response.data.token, refusesAgain ? "" : "abc");
    }
}

TEST_F(RequestChannelTest, AnAnswerThatIsNotAnEnvelopeFailsAsALostConnectionAfterTheWarningResultIsEmpty) {
    struct Case {
        const char* what;
        ServerReply reply;
        int emptyWarnings;
    };
    // The rows fall into two groups. The first three bodies are not encoded, so decoding yields
    // nothing usable and the warning appears once. The Coded rows do decode, so there is no
    // warning, and they fail later because the text is cut off, lacks a code, has a string for a
    // code or is no object at all. The deeply nested row must also end as an ordinary failure
    // instead of exhausting the stack. Every row logs one error and throws the same message.
    const Case cases[] = {
        {"plain JSON", Plain(R"({"code":7,"msg":"later"})"), 1},
        {"garbage", Plain("%%% not base64 %%%"), 1},
        {"empty", Plain(""), 1},
        {"cut JSON", Coded(R"({"code":0,"data":{"tok)"), 0},
        {"JSON without a code", Coded(R"({"data":{}})"), 0},
        {"a code of the wrong type", Coded(R"({"code":"0","data":{}})"), 0},
        {"nested 100000 deep", Coded(std::string(100000, '[') + std::string(100000, ']')), 0},
    };
    const std::string url = ApiUrl("/v1/user/login");
    for (const Case& expected : cases) {
        SCOPED_TRACE(expected.what);
        // A new capture for each row, so the expected counts of 0 and 1 concern that row alone.
        engine::testing::LogCapture caseLogs;
        Answer([reply = expected.reply](const ReceivedPost&) { return reply; });
        try {
            Run(ServerManager::PostDataAsync<LoginProtocol::LoginResponse>("/v1/user/login", false));
            ADD_FAILURE() << "no failure";
        } catch (const engine::OperationCanceledException& error) {
            // The caller sees only this general message with the URL; the log is where the rows
            // differ.
            EXPECT_EQ(std::string(error.what()), "Request fail url =" + url);
        }
        EXPECT_EQ(caseLogs.Count(engine::LogType::Warning, "result is empty"), expected.emptyWarnings);
        EXPECT_EQ(caseLogs.Count(engine::LogType::Error, "answer of " + url + " unusable"), 1);
    }
    // A record nobody reads needs no data.
    Answer([](const ReceivedPost&) { return Envelope({{"code", 0}}); });
    EXPECT_EQ(Run(ServerManager::PostDataAsync<protocol::EmptyResponse>("/v1/user/feedback", false)).code, 0);
}

TEST_F(RequestChannelTest, Http500AndARefusedConnectionFailWithTheirMessagesAfterLoggingTheTransportText) {
    // An HTTP error and a failed connection are reported differently: the status 500 reaches only
    // the log while the exception names the URL, whereas a refused connection puts the transport's
    // own text in the exception as well.
    Answer([](const ReceivedPost&) { return ServerReply{500, "oops"}; });
    HookRecorder hooks;
    std::string url = ApiUrl("/v1/info");
    try {
        Run(ServerManager::PostRequestAsync(url, nlohmann::ordered_json::object(), true));
        ADD_FAILURE() << "HTTP 500 did not fail";
    } catch (const engine::OperationCanceledException& error) {
        EXPECT_EQ(std::string(error.what()), "Request fail url =" + url);
    }
    EXPECT_EQ(logs.Count(engine::LogType::Error, "500"), 1);

    std::string dead = testing::LoopbackHttpServer::DeadUrl("/v/v1/info");
    try {
        // The block flag is false here and true in the first request, so the hook list at the end
        // shows which request each pair belongs to.
        Run(ServerManager::PostRequestAsync(dead, nlohmann::ordered_json::object(), false));
        ADD_FAILURE() << "a refused connection did not fail";
    } catch (const engine::OperationCanceledException& error) {
        std::string text = error.what();
        EXPECT_FALSE(text.empty());
        // The transport's wording is not fixed here. It must be non-empty, differ from the general
        // message and match what was logged.
        EXPECT_EQ(text.find("Request fail url ="), std::string::npos) << text;
        EXPECT_EQ(logs.Count(engine::LogType::Error, text), 1) << "the transport text is logged";
    }
    // The overlay hooks pair up on failures too.
    EXPECT_EQ(hooks.calls,
              (std::vector<std::pair<std::string, bool>>{
                  {"request", true}, {"response", true}, {"request", false}, {"response", false}}));
}

TEST_F(RequestChannelTest, AServerThatAcceptsAndNeverAnswersFailsAsANetworkErrorAfterTheConfiguredTimeout) {
    engine::testing::SilentServer silent;
    // Starts from a copy of the current settings so that only the URL and the time-out change. Use
    // must come before the request for the new values to apply.
    Settings settings = GameConsts::CurrentSettings();
    settings.serverUrl = silent.Url("/v");
    // Short enough to keep the test quick, since both requests below have to wait it out.
    settings.requestTimeoutSeconds = 0.3;
    GameConsts::Use(settings);
    HookRecorder hooks;
    try {
        Run(ServerManager::PostDataAsync<LoginProtocol::InfoResponse>("/v1/info", true));
        ADD_FAILURE() << "a silent server did not fail";
    } catch (const engine::OperationCanceledException& error) {
        std::string text = error.what();
        EXPECT_NE(text.find("timed out"), std::string::npos) << text;
        EXPECT_EQ(logs.Count(engine::LogType::Error, text), 1) << "the transport text is logged";
    }
    EXPECT_EQ(hooks.calls,
              (std::vector<std::pair<std::string, bool>>{{"request", true}, {"response", true}}));

    // A plain GET without a time-out of its own takes the setting (else this would hang).
    EXPECT_THROW(Run(ServerManager::GetRequestAsync(silent.Url("/v1/now"), false)),
                 engine::OperationCanceledException);
}

TEST_F(RequestChannelTest, OfflineTheRequestWaitsWithTheOverlayRequestedAndGoesOutWhenTheNetworkReturns) {
    HookRecorder hooks;
    // Goes offline before the task is spawned, so the request meets the missing network at its
    // very start.
    engine::NetworkReachability::SetOverride(false);
    engine::TaskScope scope;
    bool done = false;
    // The flag is passed as a parameter because a coroutine keeps its parameters in its own frame,
    // while a lambda's captures stay in the lambda object and would dangle if that went first.
    auto post = [](bool* done) -> engine::Task<void> {
        co_await ServerManager::PostDataAsync<protocol::EmptyResponse>("/v1/task/status", true);
        *done = true;
    };
    // Spawned instead of passed to Run, because the request cannot finish while offline and the
    // test has to look at the state in between.
    engine::Spawn(scope, post(&done));
    host.Step(120);
    EXPECT_TRUE(Received().empty()) << "nothing is sent while offline";
    // Only the request hook has fired after 120 frames, so the overlay stays requested for the
    // whole wait; the response hook follows once the answer is in.
    EXPECT_EQ(hooks.calls, (std::vector<std::pair<std::string, bool>>{{"request", true}}));

    engine::NetworkReachability::SetOverride(true);
    ASSERT_TRUE(testing::PumpUntil(host.host, [&] { return done; }));
    EXPECT_EQ(Received().size(), 1u);
    EXPECT_EQ(hooks.calls.back(), (std::pair<std::string, bool>{"response", true}));
}

TEST_F(RequestChannelTest, TheGetRaisesTheOverlayHooksAroundItsRequest) {
    HookRecorder hooks;
    Run(ServerManager::GetRequestAsync(GameConsts::SERVER_TIME_URL(), true));
    EXPECT_EQ(hooks.calls,
              (std::vector<std::pair<std::string, bool>>{{"request", true}, {"response", true}}));
}

TEST_F(RequestChannelTest, EachExchangeLogsItsFormAndItsAnswerWithTheElapsedSecondsButNoTokenOrSalt) {
    // One token goes out with the form and a different one comes back in the answer. Both begin
    // with secret-token, so a single search over each log entry covers the two directions.
    ServerManager::SetAccessToken("secret-token-9");
    Answer([](const ReceivedPost&) { return Envelope(0, {{"token", "secret-token-10"}}); });
    Run(ServerManager::PostDataAsync<LoginProtocol::LoginResponse>(
        "/v1/user/login", LoginProtocol::LoginRequest{"a", 0, "d", "n", "0"}, false));
    std::vector<std::string> lines;
    for (const auto& entry : logs.Entries()) {
        EXPECT_EQ(entry.message.find("secret-token"), std::string::npos) << entry.message;
        EXPECT_EQ(entry.message.find(kSalt), std::string::npos) << entry.message;
        lines.push_back(entry.message);
    }
    std::string url = ApiUrl("/v1/user/login");
    auto has = [&](const std::regex& pattern) {
        for (const auto& line : lines)
            if (std::regex_search(line, pattern)) return true;
        return false;
    };
    // The sent form has the token between t and version_code. Here version_code follows t
    // directly, so the logged form must leave the token out altogether, while the logged answer
    // below keeps the key and shows a placeholder.
    EXPECT_TRUE(
        has(std::regex("account=a&account_type=0&device_id=d&name=n&avatar=0&t=\\d+&version_code=57&test=0"
                       "&digest=[0-9a-f]{32}")));
    EXPECT_TRUE(has(std::regex("url = " + std::regex_replace(url, std::regex("[.?]"), "\\$&") +
                               ", result = \\{.*\"token\":\"<hidden>\".*\\}, timePast = \\d+\\.\\d\\ds$")));
}

}  // namespace
}  // namespace tindra
