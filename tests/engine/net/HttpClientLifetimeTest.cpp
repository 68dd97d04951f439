/*
 * Checks that frames go on during a slow request, and what becomes of a transfer when its scope,
 * its token or the client itself goes away. Requests are wrapped in a recording coroutine and
 * spawned into a scope. The tests that interrupt a stream first pump the loop until the server has
 * counted it as started, then cancel or destroy, and pump again until the server has seen the
 * connection close.
 */
#include <cstdint>
#include <exception>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "engine/async/TaskScope.h"
#include "engine/core/Time.h"
#include "engine/net/HttpClient.h"
#include "tests/engine/net/HttpClientFixture.h"

namespace engine {
namespace {

using testing::HttpClientTest;
using testing::PumpToCompletion;
using testing::PumpUntil;

// Written by Record through a pointer when the request ends. Until then resumed is false and frame
// is -1, which is how a test recognises a coroutine that was never resumed.
struct Outcome {
    bool resumed = false;
    HttpResult result;
    std::exception_ptr error;
    std::int64_t frame = -1;
};

// Owns the request for as long as it runs. Exceptions, cancellation among them, are stored for the
// test instead of escaping into the scope. If the scope destroys the coroutine while it is
// suspended, neither the catch nor the lines after it run, so resumed stays false.
Task<void> Record(Task<HttpResult> request, Outcome* outcome) {
    try {
        outcome->result = co_await std::move(request);
    } catch (...) {
        outcome->error = std::current_exception();
    }
    outcome->resumed = true;
    outcome->frame = static_cast<std::int64_t>(Time::FrameCount());
}

TEST_F(HttpClientTest, FramesKeepRunningWhileASlowAnswerIsOnItsWay) {
    TaskScope scope;
    Outcome outcome;
    m_Host.Step();
    auto startFrame = static_cast<std::int64_t>(Time::FrameCount());
    Spawn(scope, Record(m_Client->Get(m_Server.Url("/slow")), &outcome));
    m_Host.Step(10);
    // Relies on ten steps taking less time than the 300 ms for which the route holds its answer.
    EXPECT_FALSE(outcome.resumed);
    ASSERT_TRUE(PumpUntil(m_Host, [&] { return outcome.resumed; }));
    EXPECT_EQ(outcome.result.body, "slow");
    EXPECT_GT(outcome.frame - startFrame, 10) << "frames went on while the server held the answer";
}

TEST_F(HttpClientTest, CancellingTheScopeMidFlightClosesTheConnectionAndNeverResumesTheCoroutine) {
    Outcome outcome;
    {
        TaskScope scope;
        Spawn(scope, Record(m_Client->Get(m_Server.Url("/stream")), &outcome));
        // Waits until the server is streaming, so that the cancel meets an open transfer and not
        // one still waiting to be sent.
        ASSERT_TRUE(PumpUntil(m_Host, [&] { return m_StreamsStarted == 1; }));
        scope.Cancel();
        EXPECT_EQ(scope.ActiveCount(), 0u);
    }
    EXPECT_TRUE(PumpUntil(m_Host, [&] { return m_StreamsClosedByClient == 1; }));
    // Extra frames give a late completion the chance to resume the coroutine before the flag is
    // checked.
    m_Host.Step(20);
    EXPECT_FALSE(outcome.resumed);
    auto after = PumpToCompletion(m_Host, m_Client->Get(m_Server.Url("/hello")));
    EXPECT_EQ(after.body, "hello, world") << "the client keeps working after an abandoned transfer";
}

TEST_F(HttpClientTest, CancellingTheTokenEndsTheDownloadWithCancellationAndClosesTheConnection) {
    TaskScope scope;
    CancellationTokenSource source;
    Outcome outcome;
    Spawn(scope, Record(m_Client->Download(m_Server.Url("/stream"), source.Token()), &outcome));
    ASSERT_TRUE(PumpUntil(m_Host, [&] { return m_StreamsStarted == 1; }));
    source.Cancel();
    EXPECT_FALSE(outcome.resumed) << "resumes from the frame loop, not inside Cancel()";
    m_Host.Step();
    // Has to stop the test on failure: without a resume the stored error is still null, and
    // rethrowing a null exception_ptr is undefined.
    ASSERT_TRUE(outcome.resumed);
    EXPECT_THROW(std::rethrow_exception(outcome.error), OperationCanceledException);
    EXPECT_TRUE(PumpUntil(m_Host, [&] { return m_StreamsClosedByClient == 1; }));
}

TEST_F(HttpClientTest, AnAlreadyCancelledTokenSendsNothing) {
    CancellationTokenSource source;
    source.Cancel();
    EXPECT_THROW(PumpToCompletion(m_Host, m_Client->Get(m_Server.Url("/stream"), source.Token())),
                 OperationCanceledException);
    // Gives a request that was sent by mistake time to reach the server before the counter is
    // read.
    m_Host.Step(20);
    EXPECT_EQ(m_StreamsStarted, 0);
}

TEST_F(HttpClientTest, DestroyingTheClientMidFlightResumesEachAwaiterWithAborted) {
    TaskScope scope;
    // Sized up front, because the coroutines keep pointers to the elements and a growing vector
    // would move them.
    std::vector<Outcome> outcomes(3);
    Spawn(scope, Record(m_Client->Get(m_Server.Url("/stream")), &outcomes[0]));
    Spawn(scope, Record(m_Client->Get(m_Server.Url("/stream")), &outcomes[1]));
    // Only created here, not yet awaited. It is spawned after the client is gone, and must then
    // report an abort like the two that were streaming.
    auto notStarted = m_Client->Get(m_Server.Url("/hello"));
    ASSERT_TRUE(PumpUntil(m_Host, [&] { return m_StreamsStarted == 2; }));
    m_Client.reset();
    EXPECT_FALSE(outcomes[0].resumed) << "resumes from the frame loop, not inside the destructor";
    Spawn(scope, Record(std::move(notStarted), &outcomes[2]));
    ASSERT_TRUE(PumpUntil(m_Host, [&] { return outcomes[0].resumed && outcomes[1].resumed; }));
    // The wait above asks only about the first two outcomes; this loop also requires that the
    // third has resumed by then.
    for (const auto& outcome : outcomes) {
        EXPECT_TRUE(outcome.resumed);
        EXPECT_FALSE(outcome.error);
        EXPECT_EQ(outcome.result.error, HttpErrorKind::Network);
        EXPECT_EQ(outcome.result.errorText, "aborted");
        EXPECT_EQ(outcome.result.body, "") << "a part-received answer is dropped";
    }
    EXPECT_TRUE(PumpUntil(m_Host, [&] { return m_StreamsClosedByClient == 2; }));
}

TEST_F(HttpClientTest, DestroyingTheClientAfterItsAwaitersWereCancelledIsSafe) {
    {
        TaskScope scope;
        Outcome outcome;
        Spawn(scope, Record(m_Client->Get(m_Server.Url("/stream")), &outcome));
        Spawn(scope, Record(m_Client->Get(m_Server.Url("/slow")), &outcome));
        ASSERT_TRUE(PumpUntil(m_Host, [&] { return m_StreamsStarted == 1; }));
    }
    // The scope ended with the block above, so the client now closes transfers that nobody awaits
    // any more and must not resume them.
    m_Client.reset();
    m_Host.Step(20);
    EXPECT_TRUE(PumpUntil(m_Host, [&] { return m_StreamsClosedByClient == 1; }));
}

TEST_F(HttpClientTest, ClosingTheConnectionsDropsTheKeptAliveOneAndAbortsTransfersInFlight) {
    // Returns the client's port as the server saw it; two equal answers mean that both requests
    // used one connection.
    auto port = [this] { return PumpToCompletion(m_Host, m_Client->Get(m_Server.Url("/port"))).body; };
    const std::string first = port();
    // Stops the test if connections are not reused at all, since the comparison at the end would
    // then prove nothing.
    ASSERT_EQ(port(), first) << "the connection is kept alive between requests";

    TaskScope scope;
    Outcome streaming;
    Spawn(scope, Record(m_Client->Get(m_Server.Url("/stream")), &streaming));
    ASSERT_TRUE(PumpUntil(m_Host, [&] { return m_StreamsStarted == 1; }));
    // Unlike destroying the client, this leaves it usable: the last request below goes through the
    // same object.
    m_Client->CloseConnections();
    ASSERT_TRUE(PumpUntil(m_Host, [&] { return streaming.resumed; }));
    EXPECT_EQ(streaming.result.errorText, "aborted");
    EXPECT_TRUE(PumpUntil(m_Host, [&] { return m_StreamsClosedByClient == 1; }));

    EXPECT_NE(port(), first) << "the next request connects anew";
}

}  // namespace
}  // namespace engine
