/*
 * Tests what the server does with a request before and around its handler: it turns away a wrong
 * digest, a time outside the window, an oversized body, an unreadable form and a mistyped field,
 * and it undoes the writes of a handler that fails. All tests but the last post to the login
 * route, because an accepted login creates an account and the account count then shows whether a
 * refused one left anything behind. Refusals come either as an HTTP status of 400, 404 or 413, or
 * as a readable reply whose code gives the reason.
 */
#include <gtest/gtest.h>
#include <httplib.h>
#include <limits>
#include <optional>

#include "client/net/LoginProtocol.h"
#include "protocol/ServerResponse.h"
#include "server/account/Ledger.h"
#include "server/core/storage/IStorage.h"
#include "tests/server/support/TestServer.h"

namespace tindra::server::testing {
namespace {

using LoginProtocol::LoginRequest;
using LoginProtocol::LoginResponse;

// Returns the record without sending it, so a test can overwrite a single field first. A new
// device name makes a login that creates a new account.
nlohmann::ordered_json Login(const std::string& device) {
    return protocol::ToJson(LoginRequest{device, 0, device, "Tindra_123456", "0"});
}

// The transaction is opened for this one count and dropped uncommitted at the end of the
// statement, which loses nothing because it only reads.
std::int64_t Accounts(TestServer& server) {
    return server.Storage().Begin()->QueryOne("SELECT COUNT(*) FROM accounts")->Int(0);
}

// A name that is not in the form changes nothing, so a misspelt one would leave the request as it
// was signed and it would be accepted.
void SetField(protocol::FormFields& form, const std::string& name, const std::string& value) {
    for (auto& [key, text] : form) {
        if (key == name) text = value;
    }
}

TEST(RequestGuard, AWrongDigestOrAFieldChangedAfterSigningIsRefusedAndChangesNothing) {
    TestServer server;
    auto flipDigest = [](protocol::FormFields& form) { SetField(form, "digest", std::string(32, '0')); };
    auto changeAccount = [](protocol::FormFields& form) { SetField(form, "account", "someone-else"); };
    // Relies on the digest being the last field of the form; were another field last, that one
    // would be removed instead.
    auto dropDigest = [](protocol::FormFields& form) { form.pop_back(); };
    using Tamper = std::function<void(protocol::FormFields&)>;
    for (const Tamper& tamper : {Tamper(flipDigest), Tamper(changeAccount)}) {
        auto answer = TestServer::Read<LoginResponse>(
            server.Send({"/v1/user/login", Login("device-1"), "", {}, tamper}));
        EXPECT_EQ(answer.code, kCodeBadDigest);
        EXPECT_TRUE(answer.data.token.empty());
    }
    // Without a digest the form itself counts as malformed, so the answer is a bare HTTP status,
    // where a wrong digest gets a reply with a code.
    EXPECT_EQ(server.Send({"/v1/user/login", Login("device-1"), "", {}, dropDigest}).status, 400);
    // The same login, left as signed, is accepted here, so the refusals above are due to the
    // tampering. A second server is used to keep the account count of the first at 0.
    TestServer other;
    EXPECT_EQ(TestServer::Read<LoginResponse>(other.Send({"/v1/user/login", Login("device-1")})).code, 0);
    EXPECT_EQ(Accounts(server), 0);
}

TEST(RequestGuard, ARequestTimeOutsideFiveMinutesOfTheServerClockIsRefusedEvenAtTheInt64Extremes) {
    TestServer server;
    constexpr auto kMin = std::numeric_limits<std::int64_t>::min();
    constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
    struct Case {
        std::optional<std::int64_t> offset;  // from the server clock; none: `absolute` as it stands
        std::int64_t absolute;
        std::int32_t code;
    };
    // Numbers the devices across cases and attempts, so a repeated attempt logs in under a name
    // not used before.
    int sent = 0;
    // An offset of 300 seconds either way is still accepted and 301 is not. The last three cases
    // have no offset and send their absolute time; for kMin, a plain now - t would overflow a
    // signed 64-bit integer, so the window check must cope without it.
    for (const Case& c :
         {Case{-300, 0, 0}, Case{300, 0, 0}, Case{-301, 0, kCodeStaleTime}, Case{301, 0, kCodeStaleTime},
          Case{{}, kMin, kCodeStaleTime}, Case{{}, kMax, kCodeStaleTime}, Case{{}, 0, kCodeStaleTime}}) {
        // The clock ticks on during a request; the answer's own time says which second the server
        // judged by, so a case is repeated until that is the second it was signed against.
        protocol::ServerResponse<LoginResponse> answer;
        std::int64_t now = 0;
        // For example, a request signed at now - 300 but judged one second later is 301 seconds
        // old and would be refused, although the case expects code 0.
        for (int attempt = 0; attempt < 5; ++attempt) {
            now = server.Server().Clock().Now();
            const std::int64_t t = c.offset ? now + *c.offset : c.absolute;
            answer = TestServer::Read<LoginResponse>(
                server.Send({"/v1/user/login", Login("device-" + std::to_string(++sent)), "", t}));
            if (answer.t == now) break;
        }
        // If all five attempts crossed a second, the case fails here and its code is not judged
        // against the wrong time.
        ASSERT_EQ(answer.t, now);
        EXPECT_EQ(answer.code, c.code) << (c.offset ? *c.offset : c.absolute);
    }
    // Two cases are accepted and each creates an account; a repeated attempt may add another under
    // its new name, so the count can be higher.
    EXPECT_GE(Accounts(server), 2);

    // A request signed with the real time is stale once the server clock has moved on.
    const std::int64_t accounts = Accounts(server);
    const std::int64_t now = server.Server().Clock().Now();
    // 301 seconds make the request just too old, and the other 5 are a margin.
    server.Server().Clock().Advance(301 + 5);
    auto replay = TestServer::Read<LoginResponse>(server.Send({"/v1/user/login", Login("late"), "", now}));
    EXPECT_EQ(replay.code, kCodeStaleTime);
    EXPECT_EQ(Accounts(server), accounts);
}

TEST(RequestGuard, ABodyOver64KiBGets413WithALengthOrChunked) {
    TestServer server;
    auto record = Login("device-1");
    // This field alone is 70 KiB, so the body is over the limit whatever the other fields add.
    record["name"] = std::string(70 * 1024, 'x');
    EXPECT_EQ(server.Send({"/v1/user/login", record}).status, 413);

    httplib::Client client("127.0.0.1", server.Server().Ports().port);
    std::string chunk = "name=" + std::string(16 * 1024, 'x');
    std::size_t sent = 0;
    // Given a content provider without a length, httplib sends the body chunked, so the server can
    // only find out its size by counting. Eight pieces of 16 KiB and a few bytes come to just over
    // 128 KiB, twice the limit; the ninth call ends the body.
    auto result = client.Post(
        "/v/v1/user/login",
        [&](std::size_t, httplib::DataSink& sink) {
            if (sent++ < 8) {
                sink.write(chunk.data(), chunk.size());
            } else {
                sink.done();
            }
            return true;
        },
        "application/x-www-form-urlencoded");
    // The server stops reading at the limit and closes; with body bytes still unread the close can reset
    // the connection while the client still writes or before it reads the 413. Either way the body was not
    // taken.
    if (result) {
        EXPECT_EQ(result->status, 413);
    } else {
        EXPECT_TRUE(result.error() == httplib::Error::Read || result.error() == httplib::Error::Write)
            << httplib::to_string(result.error());
    }
    EXPECT_EQ(Accounts(server), 0);
}

TEST(RequestGuard, AnUnreadableFormGets400) {
    TestServer server;
    httplib::Client client("127.0.0.1", server.Server().Ports().port);
    // Each body is broken in its own way: a bad escape, a byte that is not valid UTF-8, a field
    // without a name, no t, a t that is not a number, no digest, and an escape cut short.
    for (const char* body : {"account=%zz&t=1&digest=0", "account=%FF&t=1&digest=0", "=x&t=1&digest=0",
                             "account=a&digest=0", "account=a&t=soon&digest=0", "account=a&t=1", "%"}) {
        auto result = client.Post("/v/v1/user/login", body, "application/x-www-form-urlencoded");
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, 400) << body;
        EXPECT_NE(result->body.find("malformed form"), std::string::npos) << body;
    }
    // This form lacks a digest too, yet the answer is 404 and not 400, so the path is looked up
    // before the form is judged.
    auto unknown = client.Post("/v/v1/no/such/thing", "t=1", "application/x-www-form-urlencoded");
    ASSERT_TRUE(unknown);
    EXPECT_EQ(unknown->status, 404);
    EXPECT_EQ(Accounts(server), 0);
}

TEST(RequestGuard, AMistypedFieldGets1012NamingItAndCreatesNothing) {
    TestServer server;
    auto record = Login("device-1");
    // The field is changed before the record is signed, so the digest matches and only the type is
    // wrong.
    record["account_type"] = "Facebook";
    auto answer = TestServer::Read<LoginResponse>(server.Send({"/v1/user/login", record}));
    EXPECT_EQ(answer.code, kCodeBadFields);
    EXPECT_NE(answer.msg.find("account_type"), std::string::npos) << answer.msg;
    EXPECT_EQ(Accounts(server), 0);
}

struct FailRequest {
    std::int32_t how = 0;
};
TINDRA_JSON_RECORD(FailRequest, how);

TEST(RequestGuard, AHandlerThatThrowsOrRefusesRollsItsWritesBackAndOnlyAnExceptionIsLogged) {
    TestServer server({}, [](ModuleHost& host) {
        host.Endpoints().Add<FailRequest, protocol::EmptyResponse>(
            "/v1/test/credit-then-fail", TokenRule::Required,
            [](RequestContext& context, const FailRequest& request) -> Reply<protocol::EmptyResponse> {
                // The credit comes before every way out, so each case has a write to undo.
                if (!Credit(context, 50, 0, "test.credit")) throw std::logic_error("credit refused");
                if (request.how == 1) throw std::runtime_error("prize table missing");
                if (request.how == 2) throw EndpointRefusal(2001, "refused deep inside");
                return Reply<protocol::EmptyResponse>::Refuse(2002, "refused");
            });
    });
    std::string token = server.Login("device-1");
    std::int64_t account = server.AccountId("device-1");
    struct Case {
        std::int32_t how;
        std::int32_t code;
        const char* msg;
    };
    // The text of a plain exception stays in the log and the client sees only a general message,
    // while both forms of refusal pass their own code and text on to the client.
    for (const Case& c : {Case{1, kCodeServerError, "server error"}, Case{2, 2001, "refused deep inside"},
                          Case{3, 2002, "refused"}}) {
        auto answer =
            server.Post<protocol::EmptyResponse>("/v1/test/credit-then-fail", FailRequest{c.how}, token);
        EXPECT_EQ(answer.code, c.code);
        EXPECT_EQ(answer.msg, c.msg);
    }
    {
        auto tx = server.Storage().Begin();
        // Three credits of 50 would have left 150 coins, had they not been rolled back.
        EXPECT_EQ(ReadBalance(*tx, account).coins, 0);
        EXPECT_EQ(tx->QueryOne("SELECT COUNT(*) FROM ledger")->Int(0), 0);
    }
    ASSERT_EQ(server.ErrorLines().size(), 1u);
    EXPECT_NE(server.ErrorLines()[0].find("/v1/test/credit-then-fail: handler failed: prize table missing"),
              std::string::npos);
}

}  // namespace
}  // namespace tindra::server::testing
