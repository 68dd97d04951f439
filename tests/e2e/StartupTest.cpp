/*
 * Follows the client from its start to the game scene, and through the cases where start-up is
 * fast, slow, cancelled, refused or cut off from a server. The tests step a client inside their
 * own process and read its log lines, error lines, loading bar and popups; the helpers turn logged
 * lines into requests, positions and counts. The position of a line stands for the order of the
 * start-up steps, and the number of "Preload UI" lines for how often the sequence ran. Where the
 * login alone must hang, time and game requests go to two separate servers, and the second one is
 * paused.
 */
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "client/account/SdkFB.h"
#include "client/core/GlobalEvents.h"
#include "client/core/Utility.h"
#include "client/core/startup/UILoading.h"
#include "client/net/ServerManager.h"
#include "client/state/LocalStorage.h"
#include "client/tasks/TaskController.h"
#include "client/ui/main/UIMainPage.h"
#include "engine/core/Time.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"
#include "tests/e2e/support/GameClient.h"
#include "tests/e2e/support/ServerProcess.h"
#include "tests/support/LoopbackServer.h"

namespace tindra::e2e {
namespace {

/// One logged request: the URL and its form fields.
struct LoggedRequest {
    std::string url;
    // A list of pairs keeps the fields in the order in which they were parsed, repeated names
    // included.
    std::vector<std::pair<std::string, std::string>> form;

    // Gives the first value under the name. The marker for an absent field keeps it apart from one
    // sent empty, and shows up readably in a failed comparison.
    std::string Field(const std::string& name) const {
        for (const auto& [key, value] : form) {
            if (key == name) return value;
        }
        return "<missing>";
    }
    bool Has(const std::string& name) const {
        return std::any_of(form.begin(), form.end(), [&](const auto& field) { return field.first == name; });
    }
};

// Keeps the order of the log, so requests[0] is the first request sent. Lines of any other shape
// are passed over.
std::vector<LoggedRequest> Requests(const std::vector<std::string>& lines) {
    static const std::regex request(R"(^url = (\S+), form = (.*)$)");
    std::vector<LoggedRequest> found;
    for (const std::string& line : lines) {
        std::smatch match;
        if (std::regex_match(line, match, request)) found.push_back({match[1], ParseForm(match[2].str())});
    }
    return found;
}

/// Where `text` first appears as a whole line, or -1.
long IndexOf(const std::vector<std::string>& lines, const std::string& text, long from = 0) {
    // Signed, so that -1 can stand for "not found" and still be compared with real positions. A
    // start beyond the last line also gives -1.
    for (long i = from; i < static_cast<long>(lines.size()); ++i) {
        if (lines[static_cast<std::size_t>(i)] == text) return i;
    }
    return -1;
}

// For lines whose end varies, such as a clock value or a URL, where IndexOf would need the full
// text.
long IndexStartingWith(const std::vector<std::string>& lines, const std::string& prefix) {
    for (long i = 0; i < static_cast<long>(lines.size()); ++i) {
        if (lines[static_cast<std::size_t>(i)].starts_with(prefix)) return i;
    }
    return -1;
}

// Counts lines, so a line that holds the part twice counts once.
long CountContaining(const std::vector<std::string>& lines, const std::string& part) {
    return std::count_if(lines.begin(), lines.end(),
                         [&](const std::string& line) { return line.find(part) != std::string::npos; });
}

// A handle whose text is gone yields a marker, so the comparison fails with a readable value
// instead of dereferencing null.
std::string Shown(const engine::Handle<engine::Text>& text) {
    return text.Get() != nullptr ? text.Get()->GetText() : "<no text>";
}

// Claims the sign-in reward and then loads the user information again. The order matters:
// information fetched before the reward would still hold the old balances.
engine::Task<int> RefreshBalancesAfterCheckIn() {
    co_await ServerManager::PostDataAsync("/v1/sign/reward", nlohmann::ordered_json(), false);
    co_await ServerManager::GetUserInfoAsync(true);
    co_return 0;
}

TEST(Startup, AFreshDataFolderLogsInWithTheDeviceAndReachesTheMainPageWithTheServersBalances) {
    ServerProcess server;
    GameClient client(OptionsFor(server));
    client.Start();
    ASSERT_TRUE(client.PumpUntil(InGame)) << "scene " << GameClient::SceneName();
    client.Pump(3);

    std::vector<std::string> lines = client.LogLines();
    // Starting from -1 lets one comparison find both faults. A missing step has index -1, which is
    // never greater than the previous position, and a step that came too early has a smaller one.
    long previous = -1;
    for (const char* step : {"Preload UI", "InitSDK", "Sync ServerTime", "Load User Info", "Init TaskInfo"}) {
        long at = IndexOf(lines, step);
        EXPECT_GT(at, previous) << step << " missing or out of order";
        previous = at;
    }

    // The time service first (its answer is the synchronised clock line), then the game server.
    long clockLine = IndexStartingWith(lines, "SeverTime ");
    long firstRequest = IndexStartingWith(lines, "url = ");
    // The clock line must exist as well as come first, because its own -1 would pass the next
    // check.
    EXPECT_GE(clockLine, 0);
    EXPECT_LT(clockLine, firstRequest);
    // Without this error the clock came from the time service and not from the device fallback.
    EXPECT_EQ(CountContaining(client.ErrorLines(), "time service failed"), 0);

    std::vector<LoggedRequest> requests = Requests(lines);
    // Stops the test before the three lookups below could read past the end.
    ASSERT_GE(requests.size(), 3u);
    EXPECT_EQ(requests[0].url, server.BaseUrl() + "/v1/user/login");
    EXPECT_EQ(requests[1].url, server.BaseUrl() + "/v1/info");
    EXPECT_EQ(requests[2].url, server.BaseUrl() + "/v1/task/status");
    const LoggedRequest& login = requests[0];
    const std::string device = Utility::GetDeviceId();
    EXPECT_FALSE(device.empty());
    EXPECT_EQ(login.Field("account"), device);
    EXPECT_EQ(login.Field("device_id"), device);
    EXPECT_EQ(login.Field("account_type"), "0");
    EXPECT_TRUE(std::regex_match(login.Field("name"), std::regex("Tindra_[0-9]{6}"))) << login.Field("name");
    EXPECT_EQ(login.Field("avatar"), "0");
    // Checked with Has, since an empty token field would also be wrong in a first login.
    EXPECT_FALSE(login.Has("token"));

    // The issued token is stored and appears in no log file.
    const std::string token = LocalStorage::AccessToken();
    // An empty token would be found at position 0 of any text, so the search below makes sense
    // only for a real one.
    ASSERT_FALSE(token.empty());
    for (const char* file : {"outLog.txt", "outLogError.txt", "outLogWarining.txt"}) {
        EXPECT_EQ(engine::testing::ReadFile(client.DataDir() / file).find(token), std::string::npos) << file;
    }

    // No Facebook id is stored, so start-up initialised the Facebook SDK.
    EXPECT_TRUE(client.PumpUntil([] { return SdkFB::IsInitialized(); }, 10.0));

    UIMainPage* page = GameClient::MainPage();
    ASSERT_NE(page, nullptr);
    TopBar* bar = page->topbar.Get();
    ASSERT_NE(bar, nullptr);
    const LoginProtocol::InfoResponse* info = ServerManager::LastUserInfo();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(Shown(bar->textCash), Utility::GetNumberWithDot(info->user_info.cash, true));
    EXPECT_EQ(Shown(bar->textCoin),
              Utility::GetNumberWithDot(static_cast<float>(info->user_info.coins), false));

    // A balance change on the server reaches the bar through the next user information.
    const std::string coinsBefore = Shown(bar->textCoin);
    const std::string cashBefore = Shown(bar->textCash);
    engine::testing::PumpToCompletion(client.Host().host, RefreshBalancesAfterCheckIn());
    // Fetched again, because the refresh may have replaced the information the earlier pointer led
    // to.
    info = ServerManager::LastUserInfo();
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->user_info.coins > 0 || info->user_info.cash > 0.0f);
    EXPECT_EQ(Shown(bar->textCash), Utility::GetNumberWithDot(info->user_info.cash, true));
    EXPECT_EQ(Shown(bar->textCoin),
              Utility::GetNumberWithDot(static_cast<float>(info->user_info.coins), false));
    // The reward may be coins or cash, so a change in either text is enough.
    EXPECT_TRUE(Shown(bar->textCoin) != coinsBefore || Shown(bar->textCash) != cashBefore);

    client.Pump(30);
    EXPECT_TRUE(client.Screenshot("main-topbar.png"));
}

TEST(Startup, AStartUpFasterThanASecondStillTakesTheLoadingDurationOnTheBar) {
    ServerProcess server;
    GameClient client(OptionsFor(server));
    client.Start();
    const double started = engine::Time::GameTime();
    // Millisecond frames: the whole initialisation ends within a few game-time hundredths.
    ASSERT_TRUE(client.PumpUntil(
        [] { return GameClient::Loading() && GameClient::Loading()->IsInitialized(); }, 30.0, 0.001));
    UILoading* loading = GameClient::Loading();
    const float duration = loading->loadingDuration;
    // Initialisation is over while the bar is still short of 90 %, so from here on the loading
    // duration alone decides when the game opens.
    EXPECT_LT(loading->Progress(), 0.9f);
    EXPECT_GT(loading->TotalCoinCount(), 0);

    bool shot = false;
    std::optional<double> reachedGame;
    // Steps one frame at a time, at most 600, to catch the very frame in which the scene changes.
    for (int frame = 0; frame < 600 && !reachedGame; ++frame) {
        client.Host().Step();
        // Tested before the loading page is used, so the page is read only while the game scene
        // has not yet been reached.
        if (GameClient::SceneName() == "Game") {
            reachedGame = engine::Time::GameTime();
        } else if (!shot && GameClient::Loading()->Progress() >= 0.62f) {
            // Below 97 % the bar shows ceil(progress × coins) coins and the percentage without decimals.
            UILoading* bar = GameClient::Loading();
            // Read once, so the coins and the percentage are checked against the same value. At
            // 0.625 with 50 coins the bar shows 32 coins, from 31.25 rounded up, and "63%", from
            // 62.5 rounded away from zero.
            const float progress = bar->Progress();
            EXPECT_EQ(bar->CoinCount(),
                      static_cast<std::size_t>(std::ceil(progress * bar->TotalCoinCount())));
            EXPECT_EQ(Shown(bar->textProgress),
                      std::to_string(static_cast<int>(std::lround(progress * 100))) + "%");
            EXPECT_TRUE(client.Screenshot("loading-page.png"));
            shot = true;
        }
    }
    ASSERT_TRUE(reachedGame.has_value());
    EXPECT_GE(*reachedGame - started, duration);
    // The tenth of a second leaves room for the frames between the full bar and the new scene.
    EXPECT_LE(*reachedGame - started, duration + 0.1);
    // Fails if no frame of the loading page was seen at 62 % or more, in which case the checks in
    // the loop never ran.
    EXPECT_TRUE(shot);
}

TEST(Startup, ASlowLoginHoldsTheBarAt98PercentWithEveryCoinShownUntilItAnswers) {
    ServerProcess timeServer;
    ServerProcess gameServer;
    gameServer.Pause();
    ClientOptions options = OptionsFor(gameServer);
    // The clock is answered by a running server, so start-up gets past that step and stops at the
    // login.
    options.timeUrl = timeServer.TimeUrl();
    GameClient client(options);
    client.Start();
    ASSERT_TRUE(
        client.PumpUntil([] { return GameClient::Loading() && GameClient::Loading()->Progress() >= 0.98f; }));
    // Further frames show that the bar stays where it is and does not creep on towards the end.
    client.Pump(120);

    UILoading* loading = GameClient::Loading();
    ASSERT_NE(loading, nullptr);
    EXPECT_FALSE(loading->IsInitialized());
    EXPECT_GE(loading->Progress(), 0.98f);
    EXPECT_LT(loading->Progress(), 0.99f);
    EXPECT_EQ(Shown(loading->textProgress), "98%");
    // At 98 % the rounding used lower on the bar no longer applies: 100 coins would give 98, yet
    // all of them must be shown.
    EXPECT_EQ(loading->CoinCount(), static_cast<std::size_t>(loading->TotalCoinCount()));
    // A login that is merely slow must not be reported as a connection error.
    EXPECT_EQ(GameClient::FindActive(kTips), nullptr);

    gameServer.Resume();
    ASSERT_TRUE(client.PumpUntil(InGame));
}

/// What goes away while the login waits for its answer, and the log line that shows where start-up ended.
struct GoneMidLogin {
    const char* name;
    // A function and not a pointer to the object, because the table is built before any client
    // exists. The test calls it when the login is already waiting.
    engine::GameObject* (*owner)();
    // Looked for as part of a line and expected exactly once.
    const char* lastLine;
};

class GoneMidLoginTest : public ::testing::TestWithParam<GoneMidLogin> {};

TEST_P(GoneMidLoginTest, StartUpEndsAsACancellationWithoutTheTipsPopupOrARetry) {
    ServerProcess timeServer;
    ServerProcess gameServer;
    gameServer.Pause();
    ClientOptions options = OptionsFor(gameServer);
    options.timeUrl = timeServer.TimeUrl();
    GameClient client(options);
    client.Start();
    // The log line marks the login step, and a few more frames pass before the owner is destroyed,
    // so start-up is cut off while it waits there and not in an earlier step.
    ASSERT_TRUE(client.PumpUntil([&] { return IndexOf(client.LogLines(), "Load User Info") >= 0; }));
    client.Pump(5);
    engine::GameObject* owner = GetParam().owner();
    ASSERT_NE(owner, nullptr);
    engine::Destroy(owner);

    // The answer to the login arrives after the owner went.
    gameServer.Resume();
    // Long enough for the late answer to arrive and for a mistaken popup or retry to show itself.
    client.Pump(240);
    EXPECT_EQ(GameClient::FindActive(kTips), nullptr);
    EXPECT_EQ(GameClient::SceneName(), "Splash");
    EXPECT_EQ(CountContaining(client.LogLines(), "Preload UI"), 1) << "no retry";
    EXPECT_EQ(CountContaining(client.LogLines(), GetParam().lastLine), 1);
    EXPECT_EQ(CountContaining(client.LogLines(), "/v1/task/status"), 0) << "the task step never went out";
    // In the first case the loading page is the destroyed object and may be gone. If it is still
    // there, it must not have finished.
    if (UILoading* loading = GameClient::Loading()) {
        EXPECT_FALSE(loading->IsInitialized());
    }
    // The streamed front() is evaluated only when the check fails, and then the list has at least
    // one entry.
    EXPECT_TRUE(client.ErrorLines().empty()) << client.ErrorLines().front();
}

INSTANTIATE_TEST_SUITE_P(
    Startup, GoneMidLoginTest,
    ::testing::Values(GoneMidLogin{"LoadingPage",
                                   [] {
                                       // A page that does not exist gives null, which the test
                                       // reports before it would destroy anything.
                                       return GameClient::Loading() ? &GameClient::Loading()->Owner()
                                                                    : nullptr;
                                   },
                                   "task ended by cancellation: tindra::UILoading is gone"},
                      GoneMidLogin{"TaskController",
                                   [] {
                                       TaskController* tasks = TaskController::Instance();
                                       return tasks ? &tasks->Owner() : nullptr;
                                   },
                                   // Cancelled there; the bar then holds at 98 % for good.
                                   "Init TaskInfo"}),
    [](const ::testing::TestParamInfo<GoneMidLogin>& info) { return std::string(info.param.name); });

TEST(Startup, AnUnreachableServerShowsTheConnectionTipsAndRetryCompletesOnceItIsBack) {
    ServerProcess server;
    server.Stop();
    GameClient client(OptionsFor(server));
    client.Start();
    ASSERT_TRUE(client.PumpUntil([] { return GameClient::FindActive(kTips) != nullptr; }));
    // The popup is given its opening frames before its texts are read and its button is clicked.
    client.Pump(kPopupOpeningFrames);
    EXPECT_EQ(GameClient::TextOf(kTips, "titleText"), "Connction Error");
    EXPECT_EQ(GameClient::TextOf(kTips, "actionButton"), "Retry");
    EXPECT_EQ(GameClient::SceneName(), "Splash");
    EXPECT_EQ(CountContaining(client.LogLines(), "Preload UI"), 1);

    // The server comes back on the same ports, so the URL the client was given at its start is
    // valid again.
    server.Restart();
    client.Click(kTips, "actionButton");
    ASSERT_TRUE(client.PumpUntil(InGame));
    // The retry ran the whole sequence again.
    EXPECT_EQ(CountContaining(client.LogLines(), "Preload UI"), 2);
    // One line from the failed attempt and one from the retry, which shows that the retry begins
    // at the first step and does not resume in the middle.
    EXPECT_EQ(CountContaining(client.LogLines(), "InitSDK"), 2);
}

TEST(Startup, ATimeServiceThatIsDownFallsBackToTheDeviceClockAndStartUpCompletes) {
    ServerProcess server;
    ClientOptions options = OptionsFor(server);
    options.timeUrl = "http://127.0.0.1:1/v1/now";  // nothing listens on port 1
    GameClient client(options);
    client.Start();
    ASSERT_TRUE(client.PumpUntil(InGame));
    client.Pump(2);
    // A single error together with a single "Preload UI" line means that start-up carried on with
    // the device clock and did not begin again.
    EXPECT_EQ(CountContaining(client.ErrorLines(), "time service failed"), 1);
    EXPECT_EQ(CountContaining(client.LogLines(), "Preload UI"), 1);
}

class BlockedCountryTest : public ::testing::TestWithParam<const char*> {};

// Retries three times and expects the popup a fourth time, with the scene still Splash.
TEST_P(BlockedCountryTest, TheConnectionTipsComeBackAfterEveryRetry) {
    ServerProcess server;
    ClientOptions options = OptionsFor(server);
    options.country = GetParam();
    GameClient client(options);
    client.Start();
    for (int attempt = 1; attempt <= 3; ++attempt) {
        SCOPED_TRACE(attempt);
        ASSERT_TRUE(client.PumpUntil([] { return GameClient::FindActive(kTips) != nullptr; }));
        client.Pump(kPopupOpeningFrames);
        client.Click(kTips, "actionButton");
        // Waits for the old popup to disappear, as the next round would otherwise find it and
        // count it as a new one.
        ASSERT_TRUE(client.PumpUntil([] { return GameClient::FindActive(kTips) == nullptr; }));
    }
    ASSERT_TRUE(client.PumpUntil([] { return GameClient::FindActive(kTips) != nullptr; }));
    EXPECT_EQ(GameClient::SceneName(), "Splash");
    // The first attempt and the three retries must each leave at least one such line.
    EXPECT_GE(CountContaining(client.ErrorLines(), "Network NotReachable"), 4);
    // The refusal comes before the clock step, so no attempt may reach it.
    EXPECT_EQ(CountContaining(client.LogLines(), "Sync ServerTime"), 0);
}

INSTANTIATE_TEST_SUITE_P(Startup, BlockedCountryTest, ::testing::Values("HK", ""),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             // GoogleTest does not accept an empty test name, so the empty country
                             // gets a word of its own.
                             return std::string(*info.param == '\0' ? "Empty" : info.param);
                         });

TEST(Startup, WithThePlaceholderSdkStartUpStaysOnTheLoadingPage) {
    ServerProcess server;
    ClientOptions options = OptionsFor(server);
    options.sdk = SdkMode::Placeholder;
    GameClient client(options);
    client.Start();
    // Start-up has no end to wait for here, so a fixed number of frames passes before the state is
    // read.
    client.Pump(240);
    UILoading* loading = GameClient::Loading();
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(GameClient::SceneName(), "Splash");
    EXPECT_FALSE(loading->IsInitialized());
    EXPECT_EQ(Shown(loading->textProgress), "98%");
    EXPECT_EQ(GameClient::FindActive(kTips), nullptr);
    std::vector<std::string> lines = client.LogLines();
    // The last step reached is the SDK's. The next one, the clock, must be absent, which IndexOf
    // reports as -1.
    EXPECT_GE(IndexOf(lines, "InitSDK"), 0);
    EXPECT_EQ(IndexOf(lines, "Sync ServerTime"), -1);
}

}  // namespace
}  // namespace tindra::e2e
