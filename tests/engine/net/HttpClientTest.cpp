/*
 * Exercises the HTTP client against the fixture's server with GETs, form posts, error statuses,
 * failed transfers, redirects, binary bodies and many requests at once. Tests hand request tasks
 * to the pump helpers, which run the host loop until the work is done. Two kinds of failure are
 * told apart: Http means an answer came with a status of 400 or more and is kept, while Network
 * means the transfer failed, leaving status 0 and an empty body.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "engine/async/TaskScope.h"
#include "engine/net/HttpClient.h"
#include "tests/engine/net/HttpClientFixture.h"

namespace engine {
namespace {

using testing::HttpClientTest;
using testing::PumpToCompletion;
using testing::PumpUntil;

// The code after co_await runs on whichever thread resumes the coroutine, so the returned id tells
// where the client delivers its results.
Task<std::thread::id> ResumingThread(Task<HttpResult> request) {
    co_await std::move(request);
    co_return std::this_thread::get_id();
}

TEST_F(HttpClientTest, AGetCompletesWithStatusAndBodyOnTheMainThread) {
    auto result = PumpToCompletion(m_Host, m_Client->Get(m_Server.Url("/hello")));
    EXPECT_EQ(result.status, 200);
    EXPECT_EQ(result.body, "hello, world");
    EXPECT_EQ(result.error, HttpErrorKind::None);
    EXPECT_EQ(result.errorText, "");
    auto resumedOn = PumpToCompletion(m_Host, ResumingThread(m_Client->Get(m_Server.Url("/hello"))));
    EXPECT_EQ(resumedOn, std::this_thread::get_id());
}

TEST_F(HttpClientTest, AFormPostArrivesExactlyAsEncodedAndDecodesToTheSameFields) {
    // The values cover characters that have a meaning in form encoding (&, =, +, % and space),
    // multi-byte UTF-8, line breaks and an empty value.
    FormFields fields = {
        {"msg", "a&b=c+d e%f"},
        {"name", "J\xC3\xB6rg \xF0\x9F\x98\x80"},
        {"ids", "[\n  1,\n  2\n]"},
        {"empty", ""},
    };
    auto result = PumpToCompletion(m_Host, m_Client->PostForm(m_Server.Url("/form"), fields));
    ASSERT_EQ(result.error, HttpErrorKind::None) << result.errorText;
    auto received = LastForm();
    // The raw body is compared with the encoder's own output, which would not reveal an encoder
    // mistake. The loop below closes that gap by comparing the server's decoded fields with the
    // originals.
    EXPECT_EQ(received.body, EncodeForm(fields));
    EXPECT_EQ(received.contentType, "application/x-www-form-urlencoded; charset=UTF-8");
    // The field names are distinct, so equal sizes together with a match for each name mean that
    // no field was added or lost.
    ASSERT_EQ(received.params.size(), fields.size());
    for (const auto& [name, value] : fields) {
        auto found = received.params.find(name);
        ASSERT_NE(found, received.params.end()) << name;
        EXPECT_EQ(found->second, value) << name;
    }
}

TEST_F(HttpClientTest, AnErrorStatusIsAnHttpErrorWithTheStatusLineAndTheBodyKept) {
    struct Case {
        const char* path;
        long status;
        const char* text;
    };
    for (const auto& test : {Case{"/status/404", 404, "HTTP/1.1 404 Not Found"},
                             Case{"/status/500", 500, "HTTP/1.1 500 Internal Server Error"},
                             Case{"/no/such/route", 404, "HTTP/1.1 404 Not Found"}}) {
        SCOPED_TRACE(test.path);
        auto result = PumpToCompletion(m_Host, m_Client->Get(m_Server.Url(test.path)));
        EXPECT_EQ(result.error, HttpErrorKind::Http);
        EXPECT_EQ(result.status, test.status);
        EXPECT_EQ(result.errorText, test.text);
    }
    auto kept = PumpToCompletion(m_Host, m_Client->Get(m_Server.Url("/status/404")));
    EXPECT_EQ(kept.body, "status body");
    // 399 is the last status below the error boundary, so it must come back without an error
    // although it is not a success code.
    auto below = PumpToCompletion(m_Host, m_Client->Get(m_Server.Url("/status/399")));
    EXPECT_EQ(below.error, HttpErrorKind::None) << "only 400 and above are errors";
}

/// A TCP port that refuses connections: bound, never listening, held for the test's duration.
class RefusingPort {
public:
    // The zeroed address asks for port 0, which lets the kernel pick a free port; getsockname then
    // reads the choice back in network byte order. If the socket or the bind fails, the port stays
    // 0, and the test checks for that before using it.
    RefusingPort() {
        m_Socket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        ::bind(m_Socket, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        ::getsockname(m_Socket, reinterpret_cast<sockaddr*>(&address), &length);
        m_Port = ntohs(address.sin_port);
    }
    ~RefusingPort() { ::close(m_Socket); }
    int Port() const { return m_Port; }

private:
    int m_Socket = -1;
    int m_Port = 0;
};

TEST_F(HttpClientTest, AFailedTransferIsANetworkErrorWithTheTransportsText) {
    RefusingPort refusing;
    ASSERT_GT(refusing.Port(), 0);
    // The limit belongs to this one request; the route has to take longer than 50 ms to answer for
    // the case to time out.
    auto timed = HttpRequest::Get(m_Server.Url("/slow"));
    timed.timeout = std::chrono::milliseconds(50);
    struct Case {
        const char* what;
        HttpRequest request;
        const char* fragment;
    };
    const Case cases[] = {
        {"connection refused", HttpRequest::Get("http://127.0.0.1:" + std::to_string(refusing.Port()) + "/"),
         "Failed to connect to 127.0.0.1"},
        {"the request's own time-out", timed, "timed out"},
        {"a malformed URL", HttpRequest::Get("http://[bad"), "bad/illegal format"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        auto result = PumpToCompletion(m_Host, m_Client->Send(test.request));
        EXPECT_EQ(result.error, HttpErrorKind::Network);
        // Status 0 means no HTTP status was received, so callers can tell a failed transfer from
        // an error answer such as 404.
        EXPECT_EQ(result.status, 0);
        EXPECT_NE(result.errorText.find(test.fragment), std::string::npos) << result.errorText;
        EXPECT_EQ(result.body, "");
    }
}

TEST_F(HttpClientTest, ARedirectIsFollowedToTheFinalAnswer) {
    auto result = PumpToCompletion(m_Host, m_Client->Get(m_Server.Url("/redirect")));
    EXPECT_EQ(result.status, 200);
    EXPECT_EQ(result.body, "hello, world");
}

TEST_F(HttpClientTest, ADownloadKeepsBinaryBytesIntact) {
    auto result = PumpToCompletion(m_Host, m_Client->Download(m_Server.Url("/binary")));
    ASSERT_EQ(result.error, HttpErrorKind::None) << result.errorText;
    EXPECT_EQ(result.body.size(), BinaryPayload().size());
    EXPECT_TRUE(result.body == BinaryPayload()) << "bytes differ";
}

// Stores the result before raising the counter, so a full count implies that all results are in
// place. The coroutine can outlive the call that spawned it, so both pointers must stay valid
// until it finishes. The counter can be a plain int because requests resume on the main thread.
Task<void> FetchInto(Task<HttpResult> request, HttpResult* out, int* finished) {
    *out = co_await std::move(request);
    ++*finished;
}

TEST_F(HttpClientTest, AHundredConcurrentRequestsAllCompleteWithTheirOwnBodies) {
    constexpr int kCount = 100;
    TaskScope scope;
    // Sized up front because the spawned tasks hold pointers to the elements; growing the vector
    // later would leave those pointers dangling.
    std::vector<HttpResult> results(kCount);
    int finished = 0;
    for (int i = 0; i < kCount; ++i) {
        Spawn(scope,
              FetchInto(m_Client->Get(m_Server.Url("/echo/" + std::to_string(i))), &results[i], &finished));
    }
    ASSERT_TRUE(PumpUntil(m_Host, [&] { return finished == kCount; })) << finished << " of " << kCount;
    for (int i = 0; i < kCount; ++i) {
        EXPECT_EQ(results[i].status, 200) << i << ": " << results[i].errorText;
        // Request 42 must receive "body-42", so an answer delivered to the wrong request shows up
        // even when all of them succeed.
        EXPECT_EQ(results[i].body, "body-" + std::to_string(i));
    }
}

}  // namespace
}  // namespace engine
