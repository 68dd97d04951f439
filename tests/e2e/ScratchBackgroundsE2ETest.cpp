/*
 * Checks that the client fetches its downloadable card backgrounds from a server, keeps them in a
 * cache on disk and loads them from there later. A temporary folder stands for a device; a run
 * goes as far as the main page and is then judged by the log and cache files left in that folder.
 * The first test depends on its order: one device downloads, a second gets a copy of that cache,
 * and a third has no cache to fall back on.
 */
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "engine/assets/AssetsFolder.h"
#include "tests/e2e/support/ClientProgram.h"
#include "tests/e2e/support/ServerProcess.h"
#include "tests/support/TempFolder.h"

namespace tindra::e2e {
namespace {

namespace fs = std::filesystem;
using engine::testing::ReadFile;
using engine::testing::TempFolder;
using engine::testing::WriteFile;

// Joined both to the repository's assets and to the cache's own "Remote" folder, so a cached path
// holds "Remote" twice: cache/Remote/Remote/Textures and so on.
constexpr const char* kBackgrounds = "Remote/Textures/ScratherTextures/BG";
// Matched as a substring of the client's log, so a change to that log line's wording has to be
// made here too.
constexpr const char* kAllReady = "ScratcherUtils: 3 of 3 downloadable card backgrounds ready";

// With no assets folder set this would be just the relative path "Addressables", which is why the
// first test asserts that the folder is set before using it.
fs::path RepositoryAddressables() {
    return engine::AssetsFolder::Current() / "Addressables";
}

/// "http://127.0.0.1:P/v" -> "http://127.0.0.1:P/assets".
std::string AssetsUrlOf(const ServerProcess& server) {
    // The search runs from the end, so the last "/v" is the one cut off. A base without "/v" would
    // be kept whole.
    const std::string& base = server.BaseUrl();
    return base.substr(0, base.rfind("/v")) + "/assets";
}

// The device folder is also the data folder, so the log and the cache end up beside the script.
// The 2 seconds after the main page appears leave time for the backgrounds to be loaded and
// logged.
RunResult RunToMainPage(const TempFolder& device, const ServerProcess& server) {
    const auto script = device / "script.txt";
    WriteFile(script, "wait-for UIMainPage 90\nwait 2\n");
    WriteFile(device / "tindra.json", R"({"sdk-start-seconds": 0.05})");
    return RunClient(device, {"--data-dir", device.Path().string(), "--server-url", server.BaseUrl(),
                              "--time-url", server.TimeUrl(), "--assets-url", AssetsUrlOf(server), "--salt",
                              server.Salt(), "--script", script.string()});
}

// A missing log reads as empty, so the caller's search fails as an ordinary expectation.
std::string LogOf(const TempFolder& device) {
    const auto file = device / "outLog.txt";
    return fs::exists(file) ? ReadFile(file) : std::string();
}

TEST(ScratchBackgrounds, TheDownloadableOnesComeFromTheServerOnceThenFromTheCacheWithTheRouteGone) {
    ASSERT_FALSE(engine::AssetsFolder::Current().empty()) << "TINDRA_ASSETS is not set";
    TempFolder first;
    {
        ServerProcess server("e2e-salt-0123456789abcdef01234567",
                             {"--assets-dir", RepositoryAddressables().string()});
        const RunResult run = RunToMainPage(first, server);
        ASSERT_EQ(run.status, 0) << run.output;
        EXPECT_NE(LogOf(first).find(kAllReady), std::string::npos) << LogOf(first);
    }
    // Downloaded into the cache byte for byte.
    const fs::path cached = first / "cache/Remote" / kBackgrounds;
    for (const char* name : {"11.jpg", "12.jpg", "13.jpg"}) {
        ASSERT_TRUE(fs::exists(cached / name)) << name;
        EXPECT_EQ(ReadFile(cached / name), ReadFile(RepositoryAddressables() / kBackgrounds / name)) << name;
    }

    // A second device holding only that cache, against a server whose asset route serves nothing: every
    // background still loads, so none was fetched again.
    TempFolder second;
    TempFolder emptyAssets;
    fs::create_directories(second / "cache");
    // Only the cache is carried over; the first device's log and stored data stay behind, so the
    // ready line found later must come from the second run.
    fs::copy(first / "cache", second / "cache", fs::copy_options::recursive);
    ServerProcess server("e2e-salt-0123456789abcdef01234567", {"--assets-dir", emptyAssets.Path().string()});
    const RunResult run = RunToMainPage(second, server);
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(LogOf(second).find(kAllReady), std::string::npos) << LogOf(second);

    // And the gone route really does break a device without the cache.
    TempFolder third;
    const RunResult uncached = RunToMainPage(third, server);
    // Missing backgrounds do not stop the client: the run still ends with status 0, and the
    // failure shows only as 0 of 3 in the log.
    ASSERT_EQ(uncached.status, 0) << uncached.output;
    EXPECT_NE(LogOf(third).find("ScratcherUtils: 0 of 3 downloadable card backgrounds ready"),
              std::string::npos)
        << LogOf(third);
}

TEST(ScratchBackgrounds, TheEmbeddedServerServesTheRepositorysDownloadableBackgrounds) {
    TempFolder device;
    const auto script = device / "script.txt";
    WriteFile(script, "wait-for UIMainPage 90\nwait 2\n");
    WriteFile(device / "tindra.json", R"({"sdk-start-seconds": 0.05})");
    // No server, time or assets address is passed here, so the client has to rely on the server it
    // brings along.
    const RunResult run =
        RunClient(device, {"--data-dir", device.Path().string(), "--script", script.string()});
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(LogOf(device).find(kAllReady), std::string::npos) << LogOf(device);
    EXPECT_TRUE(fs::exists(device / "cache/Remote" / kBackgrounds / "13.jpg"));
}

}  // namespace
}  // namespace tindra::e2e
