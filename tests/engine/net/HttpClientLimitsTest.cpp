/*
 * Checks the two bounds a download carries, its size cap and its time-out, and which URL schemes
 * the client will fetch. Each test starts a download through the fixture's client, pumps the host
 * loop until the task completes, and then reads the result's error kind, text and body. A broken
 * size or scheme rule is expected as Refused, whereas a time-out is expected as Network.
 */
#include <chrono>
#include <gtest/gtest.h>
#include <string>

#include "engine/net/HttpClient.h"
#include "tests/engine/net/HttpClientFixture.h"
#include "tests/support/SilentServer.h"

namespace engine {
namespace {

using testing::HttpClientTest;
using testing::PumpToCompletion;
using testing::PumpUntil;
using namespace std::chrono_literals;

DownloadLimits UpTo(std::size_t bytes) {
    return {.timeout = 5s, .maxBytes = bytes};
}

TEST_F(HttpClientTest, ADownloadOfExactlyTheLimitArrivesWhole) {
    // The cap is inclusive: a body of exactly maxBytes passes, and the next test lowers the same
    // cap by one byte to reach the refusal.
    auto result =
        PumpToCompletion(m_Host, m_Client->Download(m_Server.Url("/binary"), UpTo(BinaryPayload().size())));
    ASSERT_EQ(result.error, HttpErrorKind::None) << result.errorText;
    EXPECT_TRUE(result.body == BinaryPayload());
}

TEST_F(HttpClientTest, AnAnswerPastTheLimitIsRefusedAndNothingOfItKept) {
    struct Case {
        const char* what;
        const char* path;
        std::size_t limit;
    };
    for (const auto& test :
         {Case{"a declared length one byte too long", "/binary", BinaryPayload().size() - 1},
          Case{"an endless chunked answer", "/stream", 100}}) {
        SCOPED_TRACE(test.what);
        auto result = PumpToCompletion(m_Host, m_Client->Download(m_Server.Url(test.path), UpTo(test.limit)));
        EXPECT_EQ(result.error, HttpErrorKind::Refused);
        EXPECT_EQ(result.errorText, "answer larger than " + std::to_string(test.limit) + " bytes");
        EXPECT_EQ(result.body, "");
    }
    // Of the two cases only the endless one leaves a stream to cut off, hence the count of 1. It
    // is polled, since the server may notice the close after the result has already arrived.
    EXPECT_TRUE(PumpUntil(m_Host, [&] { return m_StreamsClosedByClient.load() == 1; }))
        << "the endless answer's connection is closed";
}

TEST_F(HttpClientTest, OnlyHttpAndHttpsAreFetchedRedirectsIncluded) {
    // The last URL is itself plain http, so it is refused only if the scheme rule is applied again
    // to the redirect's target.
    for (const std::string& url : {std::string("file:///etc/hostname"), std::string("ftp://127.0.0.1/a.png"),
                                   m_Server.Url("/redirect/file")}) {
        SCOPED_TRACE(url);
        auto result = PumpToCompletion(m_Host, m_Client->Download(url, UpTo(1000)));
        EXPECT_EQ(result.error, HttpErrorKind::Refused);
        EXPECT_NE(result.errorText.find("not supported"), std::string::npos) << result.errorText;
        EXPECT_EQ(result.body, "");
    }
}

TEST_F(HttpClientTest, ADownloadFromAServerThatNeverAnswersEndsAtItsTimeOut) {
    testing::SilentServer silent;
    auto result = PumpToCompletion(
        m_Host, m_Client->Download(silent.Url("/a.png"), {.timeout = 100ms, .maxBytes = 1000}));
    EXPECT_EQ(result.error, HttpErrorKind::Network);
    EXPECT_NE(result.errorText.find("timed out"), std::string::npos) << result.errorText;
}

}  // namespace
}  // namespace engine
