/*
 * Sets up the client inside the test process and gives tests the means to drive it. The
 * constructor prepares settings, storage, host, assets and registrations, Start loads the first
 * scene, and PumpUntil and Pump then step the host to move game time on. Lookups find objects by
 * path or name, and the longer helpers chain waiting, pumping and clicking. ParseForm stands apart
 * and takes logged form bodies to pieces.
 */
#include "tests/e2e/support/GameClient.h"

#include <chrono>
#include <cstdlib>
#include <gtest/gtest.h>
#include <sstream>
#include <thread>

#include "client/core/GameConsts.h"
#include "client/core/LogWritter.h"
#include "client/core/startup/GameScenes.h"
#include "client/core/startup/RegisterGameComponents.h"
#include "client/core/startup/UILoading.h"
#include "client/net/ServerManager.h"
#include "client/state/LocalStorage.h"
#include "client/ui/UIManager.h"
#include "client/ui/main/UIMainPage.h"
#include "engine/assets/Addressables.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"

namespace tindra::e2e {
namespace {

std::vector<std::string> NonEmptyLines(const std::filesystem::path& path) {
    std::istringstream text(engine::testing::ReadFile(path));
    std::vector<std::string> lines;
    for (std::string line; std::getline(text, line);) {
        if (!line.empty()) lines.push_back(line);
    }
    return lines;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// '+' becomes a space, and %20 becomes 2 * 16 + 0 = 32, also a space. The bound i + 2 < size makes
// sure both digits exist, so a '%' at the end, as in "50%", is kept as plain text, like one
// followed by anything but two hex digits.
std::string Decode(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            out += ' ';
        } else if (text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 &&
                   HexValue(text[i + 2]) >= 0) {
            out += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace

// Splits first and decodes each part afterwards, so an encoded '&' or '=' stays inside its value.
// For "a=1&b=x%20y" the first '&' is at 3: "a=1" gives (a, 1), four characters are dropped, and
// the rest gives (b, x y). A part without '=' becomes a name with an empty value; an empty body
// gives no fields.
std::vector<std::pair<std::string, std::string>> ParseForm(std::string_view body) {
    std::vector<std::pair<std::string, std::string>> fields;
    while (!body.empty()) {
        std::size_t end = body.find('&');
        std::string_view pair = body.substr(0, end);
        std::size_t equals = pair.find('=');
        fields.emplace_back(Decode(pair.substr(0, equals)),
                            equals == std::string_view::npos ? "" : Decode(pair.substr(equals + 1)));
        if (end == std::string_view::npos) break;
        body.remove_prefix(end + 1);
    }
    return fields;
}

ClientOptions OptionsFor(const ServerProcess& server) {
    ClientOptions options;
    options.serverUrl = server.BaseUrl();
    options.timeUrl = server.TimeUrl();
    options.salt = server.Salt();
    return options;
}

GameClient::GameClient(ClientOptions options) {
    Settings settings;
    settings.dataDir = m_Data.Path();
    settings.serverUrl = options.serverUrl;
    settings.timeUrl = options.timeUrl;
    settings.salt = options.salt;
    settings.sdk = options.sdk;
    settings.country = options.country;
    settings.headless = true;
    settings.sdkStartSeconds = 0.02;
    settings.adLoadSeconds = 0.02;
    settings.adPlaySeconds = 0.1;
    GameConsts::Use(settings);
    // Opened before the token and the tutorial flag are written, and left open so a test can set
    // more flags ahead of Start.
    LocalStorage::Open(m_Data.Path());
    if (!options.storedToken.empty()) LocalStorage::SetAccessToken(options.storedToken);
    if (options.scratchTutorialSeen) LocalStorage::SetScratchTutorialShowed(true);
    m_Host = std::make_unique<engine::testing::TestHost>(engine::testing::TestHostOptions{
        .width = 720, .height = 1280, .renderer = engine::RendererKind::Software});
    LogWritter::Instance();
    // The cache lies in this client's own data folder, and downloads share the HTTP object of
    // ServerManager. A server URL ending in "/v" loses those two characters and gains "/assets";
    // with any other URL remoteBaseUrl keeps its default.
    engine::AddressablesOptions assets;
    assets.cacheFolder = m_Data.Path() / "cache";
    assets.http = &ServerManager::Http();
    // The server under test serves the downloadable assets beside its stage path.
    if (options.serverUrl.ends_with("/v"))
        assets.remoteBaseUrl = options.serverUrl.substr(0, options.serverUrl.size() - 2) + "/assets";
    m_Addressables = std::make_unique<engine::Addressables>(std::move(assets));
    RegisterGameComponents(engine::ComponentRegistry::Global());
    RegisterGameScenes();
}

// Without the resets the members would go in reverse order, m_Addressables before m_Host. This way
// the host comes down while the assets and the storage still exist; m_Data, the first member, goes
// last.
GameClient::~GameClient() {
    m_Host.reset();
    m_Addressables.reset();
    LocalStorage::Close();
}

void GameClient::Start() {
    engine::SceneManager::LoadScene(std::string(kSplashScene));
    m_Host->Step();
}

// The limit counts real time, while each step advances game time by frameSeconds. The condition is
// tested before the first step, so one that already holds costs no frame.
bool GameClient::PumpUntil(const std::function<bool()>& done, double realSeconds, double frameSeconds) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return done();
        m_Host->Step(1, frameSeconds);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

void GameClient::Pump(int frames, double frameSeconds) {
    for (int i = 0; i < frames; ++i) {
        m_Host->Step(1, frameSeconds);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

std::string GameClient::SceneName() {
    return engine::SceneManager::SceneCount() > 0 ? engine::SceneManager::GetSceneAt(0).Name()
                                                  : std::string();
}

UILoading* GameClient::Loading() {
    return engine::SceneManager::FindObjectOfType<UILoading>();
}

UIMainPage* GameClient::MainPage() {
    return engine::SceneManager::FindObjectOfType<UIMainPage>();
}

// An object that is gone and one that is merely hidden both give null, so waiting for null detects
// a closed popup either way.
engine::GameObject* GameClient::FindActive(std::string_view path) {
    engine::GameObject* object = engine::testing::TestHost::Find(path);
    return object != nullptr && object->ActiveInHierarchy() ? object : nullptr;
}

// Does not look at whether objects are active, so hidden ones are found too.
static engine::GameObject* FindBelow(engine::GameObject& object, std::string_view name) {
    if (object.Name() == name) return &object;
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        if (engine::GameObject* found = FindBelow(object.Child(i), name)) return found;
    }
    return nullptr;
}

engine::GameObject* GameClient::FindNamed(std::string_view rootPath, std::string_view name) {
    engine::GameObject* root = engine::testing::TestHost::Find(rootPath);
    return root != nullptr ? FindBelow(*root, name) : nullptr;
}

void GameClient::Click(std::string_view path) {
    m_Host->Click(path);
}

void GameClient::Click(std::string_view rootPath, std::string_view name) {
    engine::GameObject* target = FindNamed(rootPath, name);
    if (target == nullptr) {
        ADD_FAILURE() << "no " << name << " below " << rootPath;
        return;
    }
    m_Host->Click(*target);
}

std::string GameClient::TextOf(std::string_view rootPath, std::string_view name) {
    engine::GameObject* target = FindNamed(rootPath, name);
    if (target == nullptr) return {};
    // The named object may be a parent whose label is a child, hidden or not. Having no Text reads
    // as "", the same as a missing object.
    auto* text = target->GetComponentInChildren<engine::Text>(engine::InactiveObjects::Include);
    return text != nullptr ? text->GetText() : std::string();
}

// Await pumps frames until the answer is in, so the game moves on during this call.
LoginProtocol::InfoResponse GameClient::ServerInfo() {
    return Await(ServerManager::PostDataAsync<LoginProtocol::InfoResponse>(
                     "/v1/info", LoginProtocol::InfoRequest{}, false))
        .data;
}

std::vector<std::string> GameClient::LogLines() const {
    return NonEmptyLines(m_Data.Path() / "outLog.txt");
}

std::vector<std::string> GameClient::ErrorLines() const {
    return NonEmptyLines(m_Data.Path() / "outLogError.txt");
}

// False means that the popup did not open, or did not close after the key, within the 30 s of real
// time each wait has.
bool GameClient::PutAsideDailyCheckIn() {
    constexpr const char* kCheckIn = "Canvas_Popup/UICheckInPopup";
    if (!PumpUntil([] { return FindActive(kCheckIn) != nullptr; })) return false;
    Pump(kPopupOpeningFrames);
    m_Host->PressKey(engine::KeyEvent::Key::Back);
    return PumpUntil([] { return FindActive(kCheckIn) == nullptr; });
}

bool GameClient::PlayTaskLevelIfShown() {
    constexpr const char* kNotice = "Canvas_Popup/UITaskFinishPopup";
    constexpr const char* kWheel = "Canvas_Popup/UICommonSpinPopup";
    constexpr const char* kAdClose = "Canvas_Top/UISimulatedAd/closeButton";
    constexpr const char* kPrize = "Canvas_Popup/UIRewardPopup";
    if (FindActive(kNotice) == nullptr) return false;
    Pump(kPopupOpeningFrames + 15);
    Click(std::string(kNotice) + "/main/receiveButton");
    // ASSERT macros cannot be used in a function returning bool, so a failed wait is recorded and
    // the steps go on; the result tells only that a notice was shown.
    EXPECT_TRUE(PumpUntil([&] { return FindActive(kWheel) != nullptr; }));
    Pump(kPopupOpeningFrames + 15);
    Click(std::string(kWheel) + "/main/buttonSpin");
    // A wheel with a video brings up the ad's close button, a free one just closes. Waiting for
    // either serves both, and for the free wheel the next wait ends at once.
    EXPECT_TRUE(
        PumpUntil([&] { return FindActive(kAdClose) != nullptr || FindActive(kWheel) == nullptr; }, 60));
    if (FindActive(kAdClose) != nullptr) Click(kAdClose);
    EXPECT_TRUE(PumpUntil([&] { return FindActive(kWheel) == nullptr; }, 60));
    EXPECT_TRUE(PumpUntil([&] { return FindActive(kPrize) != nullptr; }, 30));
    Pump(kPopupOpeningFrames + 10);
    Click(std::string(kPrize) + "/main/buttonRecive");
    EXPECT_TRUE(PumpUntil([&] { return FindActive(kPrize) == nullptr; }, 30));
    return true;
}

bool GameClient::Screenshot(const std::string& fileName) {
    const char* dir = std::getenv("TINDRA_SCREENSHOT_DIR");
    std::filesystem::path folder = dir != nullptr ? std::filesystem::path(dir) : m_Data.Path();
    std::filesystem::create_directories(folder);
    return m_Host->Screenshot(folder / fileName);
}

}  // namespace tindra::e2e
