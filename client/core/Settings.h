#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace tindra {

/// Which native SDK the client talks to: the local simulation, or the placeholder that answers nothing.
enum class SdkMode { Simulated, Placeholder };

/// "simulated" or "placeholder", as written in flags and in the settings file.
std::string_view SdkModeName(SdkMode mode);
/// The mode named by `text`, or nothing for any other text.
std::optional<SdkMode> ParseSdkMode(std::string_view text);

/// Server and time URL value meaning: start the reference server in-process on a loopback port.
inline constexpr std::string_view kEmbedded = "embedded";
/// The settings file inside the data folder.
inline constexpr std::string_view kSettingsFileName = "tindra.json";

/// What the client runs with: defaults, then the settings file, then command-line flags.
struct Settings {
    std::filesystem::path dataDir;     // logs, stores, caches and the settings file
    std::filesystem::path assetsDir;   // the assets folder; empty = looked for (engine::AssetsFolder)
    std::string serverUrl{kEmbedded};  // game server base URL, ending in the stage segment "/v"
    std::string timeUrl{kEmbedded};    // full time service URL, ending in "/v1/now"
    std::string assetsUrl{kEmbedded};  // base URL of the downloadable assets ("http://host/assets")
    std::filesystem::path caFile;      // PEM CAs trusted for https server URLs; empty = the system's
    std::string salt;                  // request digest salt, shared with the server; never logged
    SdkMode sdk = SdkMode::Simulated;
    std::string country = "US";  // the simulated SDK reports it
    std::string channel = "desktop";
    bool headless = false;
    std::int64_t frames = 0;           // frames to run before quitting; 0 = unlimited
    double seconds = 0.0;              // seconds to run before quitting; 0 = unlimited
    std::filesystem::path screenshot;  // where to save the last frame; empty = none
    bool renderEveryFrame = false;     // headless: draw every frame, not only when pixels are read
    bool stats = false;                // print frame and memory figures at exit
    std::string storePageUrl;
    std::string termsOfUseUrl;
    std::string privacyPolicyUrl;
    std::string facebookGraphHost;
    double connectTimeoutSeconds = 10.0;  // a game server request's connection, then the whole request
    double requestTimeoutSeconds = 30.0;

    // The simulated native SDK and Facebook provider.
    std::map<std::string, std::string> remoteConfig;  // remote configuration values by key
    double sdkStartSeconds = 0.3;                     // until the event tracker reports ready
    double adLoadSeconds = 1.0;                       // how long one placement takes to load
    double adPlaySeconds = 5.0;                       // the shown ad's countdown
    int adLoadErrors = 0;                             // loads of each placement that fail before one succeeds
    std::string offerwallSecret;  // shared with the server's offer wall postback; generated like the salt
    std::string facebookTestId = "100000000000001";
    std::string facebookTestName = "Tindra Tester";
    std::string facebookTestOutcome = "ok";  // how the simulated login dialog ends: ok, cancel or error

    // The script driver.
    std::filesystem::path script;  // commands to run; empty = play normally
    bool window = false;           // show a window even while a script runs
};

/// Fills the policy page URLs left empty with the pages of the web folder at `webUrl` ("http://host/web"):
/// term.html and privacy.html. Used with the embedded server, whose web address is known only once it runs.
void ApplyWebPageDefaults(Settings& settings, std::string_view webUrl);

/// The addressable catalogue's remote base URL: the assets URL, or empty (the catalogue's own) while it still
/// reads "embedded", which happens when no embedded server runs: an "embedded" assets URL alone starts none.
std::string RemoteAssetsBaseUrl(const Settings& settings);

/// ParseSettings' request to end the program: --help (code 0, text for stdout) or a bad flag (code
/// not 0, CLI11's message for stderr).
struct SettingsExit {
    int code = 0;
    std::string message;
};

/// Reads the flags; picks the data folder (--data-dir, else the "tindra" data folder) and creates it;
/// applies its settings file, then the flags over it. With no salt configured anywhere, generates a
/// random one and saves it into the settings file so later runs and the embedded server share it.
/// A malformed file (not JSON, not an object, not a regular file) or a key of the wrong type or range is
/// logged on one line naming the file or key, never a value; those keys keep their defaults, the file is
/// then left as it is and start-up goes on. Never throws. Call once at start-up, on the main thread.
std::variant<Settings, SettingsExit> ParseSettings(int argc, const char* const* argv);

}  // namespace tindra
