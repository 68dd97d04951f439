#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "client/core/Settings.h"
#include "client/net/LoginProtocol.h"
#include "engine/async/Task.h"
#include "engine/async/TaskScope.h"
#include "engine/scene/GameObject.h"
#include "tests/e2e/support/ServerProcess.h"
#include "tests/support/HeadlessLoop.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestHost.h"

namespace engine {
class Addressables;
}

namespace tindra {
class UILoading;
class UIMainPage;
}  // namespace tindra

namespace tindra::e2e {

/// How the in-process client starts.
struct ClientOptions {
    std::string serverUrl;
    std::string timeUrl;
    std::string salt;
    SdkMode sdk = SdkMode::Simulated;
    std::string country = "US";
    /// Written to the local storage before start-up when not empty (a token the server never issued).
    std::string storedToken;
    /// The scratch tutorial counts as seen, so it does not cover the screens other tests drive; the
    /// scratch tests turn it off to meet it as a new player does.
    bool scratchTutorialSeen = true;
};

/// The real client in this process: a software-rendered TestHost, a fresh data folder with the local
/// storage and the log files, the settings pointing at the given server, the simulated SDK with tiny
/// delays, every component and both scenes registered. Start() loads "Splash". One per test (the engine's
/// singletons); test thread only.
class GameClient {
public:
    explicit GameClient(ClientOptions options);
    ~GameClient();
    GameClient(const GameClient&) = delete;
    GameClient& operator=(const GameClient&) = delete;

    /// Loads the start-up scene; it starts on the next frame.
    void Start();

    /// Steps frames of `frameSeconds` game time, pausing a millisecond of real time after each so the
    /// HTTP and SDK threads can answer, until `done` holds or `realSeconds` of real time passed.
    bool PumpUntil(const std::function<bool()>& done, double realSeconds = 30.0,
                   double frameSeconds = engine::testing::HeadlessLoop::kFrame);
    /// `frames` such steps, whatever happens.
    void Pump(int frames, double frameSeconds = engine::testing::HeadlessLoop::kFrame);
    /// Runs `task` on the client's loop, pumping until it ends; its result (its exception rethrown).
    /// Throws std::runtime_error when it has not ended in 30 s of real time.
    template <typename T>
    T Await(engine::Task<T> task);
    /// The "/v1/info" answer as the server holds it now, asked through the client's own channel.
    LoginProtocol::InfoResponse ServerInfo();

    /// The first loaded scene's name.
    static std::string SceneName();
    /// The loading page of the start-up scene, or null.
    static UILoading* Loading();
    /// The open main page, or null.
    static UIMainPage* MainPage();
    /// The object at `path` when it exists and is active in the hierarchy, else null.
    static engine::GameObject* FindActive(std::string_view path);
    /// The first object named `name` at or below the object at `rootPath` (depth first), or null.
    static engine::GameObject* FindNamed(std::string_view rootPath, std::string_view name);
    /// Clicks the object at `path` as a player would (failing the test when it is missing).
    void Click(std::string_view path);
    /// Clicks the first object named `name` below `rootPath` (failing the test when it is missing).
    void Click(std::string_view rootPath, std::string_view name);
    /// The text shown on the first object named `name` below `rootPath` ("" when missing).
    static std::string TextOf(std::string_view rootPath, std::string_view name);

    /// The non-empty lines of outLog.txt so far.
    std::vector<std::string> LogLines() const;
    /// The same for outLogError.txt.
    std::vector<std::string> ErrorLines() const;
    const std::filesystem::path& DataDir() const { return m_Data.Path(); }
    engine::testing::TestHost& Host() { return *m_Host; }

    /// Saves the last frame as a PNG into $TINDRA_SCREENSHOT_DIR (or the data folder); false when it
    /// could not be written.
    bool Screenshot(const std::string& fileName);

    /// Waits for the day's check-in popup and closes it with the back key. Call it right after login
    /// when the test set the gold tutorial as shown before `Start`: the popup then opens at once
    /// instead of after the first video, where it would cover what the test taps.
    bool PutAsideDailyCheckIn();

    /// When a task level's notice is shown (it opens over whatever the level's play left on screen):
    /// spins its wheel (through the simulated video from the second level) and collects the prize.
    /// False when no notice is shown.
    bool PlayTaskLevelIfShown();

private:
    engine::testing::TempFolder m_Data;
    std::unique_ptr<engine::testing::TestHost> m_Host;
    std::unique_ptr<engine::Addressables> m_Addressables;
};

namespace detail {
template <typename T>
engine::Task<void> StoreResult(engine::Task<T> task, std::optional<T>* out) {
    *out = co_await std::move(task);
}
}  // namespace detail

template <typename T>
T GameClient::Await(engine::Task<T> task) {
    engine::TaskScope scope;
    std::optional<T> result;
    engine::Spawn(scope, detail::StoreResult(std::move(task), &result));
    if (!PumpUntil([&] { return result.has_value(); })) throw std::runtime_error("no answer in time");
    return std::move(*result);
}

/// Options pointing at `server` for both the game server and the time service.
ClientOptions OptionsFor(const ServerProcess& server);

/// The fields of a logged form body ("a=1&b=x%20y"), decoded, in order.
std::vector<std::pair<std::string, std::string>> ParseForm(std::string_view body);

/// Where the two start-up popups open.
inline constexpr const char* kTips = "Canvas_Popup/UITipsPopup";
inline constexpr const char* kRelogin = "Canvas_Popup/UIReloginPopup";
/// A popup scales in over 0.6 s; a player cannot hit its button before it has grown.
inline constexpr int kPopupOpeningFrames = 45;

/// The "Game" scene is loaded and shows its main page.
inline bool InGame() {
    return GameClient::SceneName() == "Game" && GameClient::MainPage() != nullptr;
}

}  // namespace tindra::e2e
