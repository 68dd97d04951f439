/*
 * Starts a server process, stops it and restarts it, checking that both URLs it reports stay the
 * same.
 */
#include <gtest/gtest.h>

#include "tests/e2e/support/ServerProcess.h"

namespace tindra::e2e {
namespace {

TEST(ServerProcess, StartsOnFreePortsAndRestartsOnTheSameOnes) {
    ServerProcess server;
    EXPECT_TRUE(server.BaseUrl().starts_with("http://127.0.0.1:"));
    EXPECT_TRUE(server.BaseUrl().ends_with("/v"));
    EXPECT_TRUE(server.TimeUrl().ends_with("/v1/now"));
    // Copied before the stop, so the comparison is against the first start's ports.
    std::string base = server.BaseUrl();
    std::string time = server.TimeUrl();
    server.Stop();
    EXPECT_FALSE(server.IsRunning());
    server.Restart();
    EXPECT_TRUE(server.IsRunning());
    EXPECT_EQ(server.BaseUrl(), base);
    EXPECT_EQ(server.TimeUrl(), time);
}

}  // namespace
}  // namespace tindra::e2e
