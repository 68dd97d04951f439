/*
 * Checks the process-wide reachability answer, which an override can force either way, and the
 * coroutine wait built on it. Without an override the desktop counts as reachable. A task that
 * waits while offline goes on from a frame of the host loop, so the tests step the loop by hand to
 * see when it resumes.
 */
#include <gtest/gtest.h>

#include "engine/async/TaskScope.h"
#include "engine/net/NetworkReachability.h"
#include "tests/support/HeadlessLoop.h"

namespace engine {
namespace {

using testing::HeadlessLoop;

class NetworkReachabilityTest : public ::testing::Test {
protected:
    // The override is static state, so it would carry over into later tests if it were not cleared
    // here, even after a failed assertion.
    void TearDown() override { NetworkReachability::SetOverride(std::nullopt); }
};

TEST_F(NetworkReachabilityTest, TheOverrideDecidesAndClearingItRestoresTheDesktopDefault) {
    EXPECT_TRUE(NetworkReachability::IsReachable());
    EXPECT_EQ(NetworkReachability::Override(), std::nullopt);
    NetworkReachability::SetOverride(false);
    EXPECT_FALSE(NetworkReachability::IsReachable());
    EXPECT_EQ(NetworkReachability::Override(), false);
    NetworkReachability::SetOverride(true);
    EXPECT_TRUE(NetworkReachability::IsReachable());
    EXPECT_EQ(NetworkReachability::Override(), true);
    // Forced offline first, because the default is also true: clearing an override of true would
    // not show that anything had been restored.
    NetworkReachability::SetOverride(false);
    NetworkReachability::SetOverride(std::nullopt);
    EXPECT_TRUE(NetworkReachability::IsReachable());
}

Task<void> WaitThenMark(CancellationToken token, bool* reached) {
    co_await NetworkReachability::WaitUntilReachable(token);
    *reached = true;
}

TEST_F(NetworkReachabilityTest, AWaitGoesOnInTheFirstFrameAfterTheNetworkReturns) {
    HeadlessLoop host;
    TaskScope scope;
    NetworkReachability::SetOverride(false);
    bool reached = false;
    Spawn(scope, WaitThenMark(scope.Token(), &reached));
    host.Step(30);
    EXPECT_FALSE(reached) << "offline: the wait has no time limit";
    NetworkReachability::SetOverride(std::nullopt);
    host.Step();
    EXPECT_TRUE(reached);
}

TEST_F(NetworkReachabilityTest, AWaitWhileReachableDoesNotWaitAFrame) {
    HeadlessLoop host;
    TaskScope scope;
    bool reached = false;
    Spawn(scope, WaitThenMark(scope.Token(), &reached));
    // No frame has been stepped yet, so the wait must have finished inside Spawn itself.
    EXPECT_TRUE(reached);
}

}  // namespace
}  // namespace engine
