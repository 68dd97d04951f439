/*
 * Checks the server clock: Initialize fetches the time from a URL and syncs the clock, which then
 * advances with real time, or falls back to the device clock when the fetch fails. RunInitialize
 * drives that coroutine on a headless loop until it finishes, and the tests then read the clock
 * that ServerManager holds. The midnight test skips the network and syncs a SyncTime of its own.
 */
#include <chrono>
#include <gtest/gtest.h>
#include <string>

#include "client/core/GameConsts.h"
#include "client/net/ServerManager.h"
#include "client/net/SyncTime.h"
#include "tests/client/net/LoopbackHttpServer.h"
#include "tests/support/HeadlessLoop.h"
#include "tests/support/LogCapture.h"

namespace tindra {
namespace {

using engine::testing::HeadlessLoop;
using testing::LoopbackHttpServer;

// 2031-05-07 03:02:01 UTC: years away from any device clock this test runs on.
constexpr std::int32_t kServerTime = 1935889321;

// Rounds down to whole seconds, as NowStamp does, so the two can be compared without a tolerance.
std::int64_t DeviceSeconds() {
    return std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now())
        .time_since_epoch()
        .count();
}

// Runs Initialize against `url`, or against the settings' time URL when `url` is empty.
void RunInitialize(HeadlessLoop& host, std::string url) {
    engine::TaskScope scope;
    bool done = false;
    // The URL and the flag are parameters, so they live in the coroutine's frame across its
    // suspensions. An empty URL selects the overload without arguments, which takes the address
    // from the settings.
    auto run = [](std::string url, bool* done) -> engine::Task<void> {
        if (url.empty()) {
            co_await ServerManager::Initialize();
        } else {
            co_await ServerManager::Initialize(std::move(url));
        }
        *done = true;
    };
    engine::Spawn(scope, run(std::move(url), &done));
    ASSERT_TRUE(testing::PumpUntil(host, [&] { return done; })) << "Initialize did not finish";
}

TEST(SyncTimeTest, NowStampIsTheServedTimeRightAfterSyncAndAdvancesWithTheRealtimeClock) {
    HeadlessLoop host;
    LoopbackHttpServer server([](std::string_view path) {
        // Any other path gets a 404, so the sync succeeds only if the settings' URL is requested
        // unchanged.
        if (path != "/v1/now") return LoopbackHttpServer::Answer{404, ""};
        return LoopbackHttpServer::Answer{200, R"({"localTime":12.5,"CurrentTime":1935889321})"};
    });
    engine::testing::LogCapture logs;

    Settings settings;
    settings.timeUrl = server.Url("/v1/now");
    GameConsts::Use(settings);
    RunInitialize(host, "");
    SyncTime& clock = ServerManager::ServerTime();
    EXPECT_EQ(clock.NowStamp(), kServerTime);
    EXPECT_EQ(logs.Count(engine::LogType::Log, "SeverTime 2031-05-07 03:02:01 1935889321"), 1);

    // Real time counts, the game's time scale does not.
    host.loop.SetTimeScale(0.0);
    host.Step(1, 1.0);
    EXPECT_EQ(clock.NowStamp(), kServerTime + 1);
    // Elapsed time since the sync is now 1.5 seconds, which still reads as 1; the next half second
    // makes 2.0 and the stamp moves on.
    host.Step(1, 0.5);
    EXPECT_EQ(clock.NowStamp(), kServerTime + 1) << "the fraction is dropped";
    host.Step(1, 0.5);
    EXPECT_EQ(clock.NowStamp(), kServerTime + 2);
}

TEST(SyncTimeTest, InitializeFallsBackToTheDeviceClockWhenTheTimeServiceFails) {
    struct Case {
        const char* what;
        LoopbackHttpServer::Answer answer;
        bool dead;
    };
    // The HTTP 500 row carries a valid time in its body, so it shows that the status alone is
    // enough to reject the answer.
    const Case cases[] = {
        {"nothing listening", {}, true},
        {"HTTP 500", {500, R"({"CurrentTime":1935889321})"}, false},
        {"body that is not JSON", {200, "<html>"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HeadlessLoop host;
        LoopbackHttpServer server([&](std::string_view) { return c.answer; });
        engine::testing::LogCapture logs;

        // The device clock is read on both sides of the call, so the synced stamp must lie between
        // the two readings, however long Initialize takes.
        std::int64_t before = DeviceSeconds();
        RunInitialize(host, c.dead ? LoopbackHttpServer::DeadUrl("/v1/now") : server.Url("/v1/now"));
        std::int64_t after = DeviceSeconds();

        std::int64_t now = ServerManager::ServerTime().NowStamp();
        EXPECT_GE(now, before);
        EXPECT_LE(now, after);
        EXPECT_EQ(logs.Count(engine::LogType::Error, "using the device clock"), 1);
    }
}

TEST(SyncTimeTest, TomorrowIsTheNextMidnightUtc) {
    struct Case {
        std::int32_t now;
        std::int64_t secondsAway;
    };
    // 2026-12-23 23:59:59 and 2026-12-24 00:00:00 UTC.
    const Case cases[] = {{1798070399, 1}, {1798070400, 24 * 3600}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.now);
        HeadlessLoop host;
        // Lets the loop run before the sync, so the clock is not synced at the loop's very start.
        host.Step(3);
        SyncTime clock;
        ServerTimeResponse response;
        response.CurrentTime = c.now;
        clock.SyncServerTime(response);

        // One second before midnight gives 1. Exactly at midnight the result is the following
        // midnight, 86400 seconds away, not 0.
        auto away = std::chrono::duration_cast<std::chrono::seconds>(clock.Tomorrow() - clock.Now());
        EXPECT_EQ(away.count(), c.secondsAway);
    }
}

}  // namespace
}  // namespace tindra
