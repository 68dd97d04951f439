/*
 * Checks that a running server's clock can be moved forward to just after 10:00 UTC and then by a
 * whole day, with its time service following.
 */
#include <gtest/gtest.h>

#include "tests/e2e/support/ServerProcess.h"
#include "tests/e2e/support/TestClock.h"

namespace tindra::e2e {
namespace {

TEST(TestClock, MovesARunningServerToTheSafeHourWhateverTheWallClockSays) {
    ServerProcess server;
    std::int64_t before = ServerTime(server);
    std::int64_t safe = MoveServerClockToSafeHour(server);
    EXPECT_GT(safe, before);
    // From 10:30:00 the next safe hour is 84600 s away; the extra 2 s cover the clock running on
    // between calls.
    EXPECT_LE(safe - before, 86400 + 2) << "at most to the next day's safe hour";
    EXPECT_EQ(UtcHour(safe), 10);
    EXPECT_LT(safe % 3600, 60) << "at the start of the hour, so a whole hour is left";
    EXPECT_GE(ServerTime(server), safe) << "the time service follows";

    std::int64_t nextDay = AdvanceServerClock(server, 86400);
    EXPECT_GE(nextDay, safe + 86400);
    EXPECT_LE(nextDay, safe + 86400 + 2);
    EXPECT_THROW(AdvanceServerClock(server, 0), std::runtime_error) << "0 s is refused";
}

}  // namespace
}  // namespace tindra::e2e
