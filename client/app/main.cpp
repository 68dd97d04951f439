// tindra: the game client. Plays in a window when a display is there, headless otherwise, or runs a UI
// script (see the README); with "embedded" server URLs it runs the reference server in-process.

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "client/app/BuildInfo.h"
#include "client/app/EmbeddedServer.h"
#include "client/app/GameHost.h"
#include "client/app/ScriptCommand.h"
#include "client/app/ScriptDriver.h"
#include "client/core/GameConsts.h"
#include "client/core/LogWritter.h"
#include "client/core/Settings.h"
#include "client/core/startup/GameScenes.h"
#include "client/core/startup/RegisterGameComponents.h"
#include "client/net/ServerManager.h"
#include "client/state/LocalStorage.h"
#include "engine/assets/Addressables.h"
#include "engine/assets/AssetsFolder.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/automation/UiDriver.h"
#include "engine/core/Log.h"
#include "engine/platform/AppInfo.h"
#include "engine/scene/SceneManager.h"

namespace {

using tindra::app::GameHost;

// Exit statuses besides the script driver's 0 and 1.
constexpr int kBadScript = 2;
// A headless run without limits gives up waiting for the main page after this much game time.
constexpr double kMainPageTimeout = 120.0;
// Game seconds the main page must have been up before its screenshot: about 60 frames.
constexpr double kMainPageSettle = 1.0;

// A variable that is set but empty counts as no display. A true result only means that a window is
// worth trying; GameHost still falls back to headless when none can be opened.
bool HasDisplay() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0') return true;
    }
    return false;
}

// Prints the reason itself and returns nothing on failure, so main only has to pick the exit
// status.
std::optional<std::vector<tindra::app::ScriptCommand>> LoadScript(const std::filesystem::path& file) {
    std::ifstream input(file);
    if (!input) {
        std::cerr << "tindra: cannot read the script " << file.string() << "\n";
        return std::nullopt;
    }
    auto parsed = tindra::app::ParseScript(input);
    if (auto* error = std::get_if<tindra::app::ScriptError>(&parsed)) {
        std::cerr << "tindra: script " << file.string();
        if (error->line > 0) std::cerr << " line " << error->line;
        std::cerr << ": " << error->message << "\n";
        return std::nullopt;
    }
    return std::get<std::vector<tindra::app::ScriptCommand>>(std::move(parsed));
}

// Reports the result on the console and leaves it to the caller whether a failure changes the exit
// status.
bool SaveScreenshot(GameHost& host, const std::filesystem::path& file) {
    if (host.Screenshot(file)) {
        std::cout << "tindra: screenshot saved to " << file.string() << std::endl;
        return true;
    }
    std::cerr << "tindra: the screenshot could not be saved to " << file.string() << "\n";
    return false;
}

// --frames / --seconds: that much of the game, then stop.
int RunLimited(GameHost& host, const tindra::Settings& settings) {
    // A limit of 0 is off, and with both set the first one reached ends the run. The limits are
    // tested after a frame, so at least one runs. With a limit of 1 second the loop stops after 60
    // frames, the 1e-9 making up for rounding in the summed time. A closed window also ends with
    // status 0.
    std::int64_t frames = 0;
    while (host.Frame()) {
        ++frames;
        if (settings.frames > 0 && frames >= settings.frames) break;
        if (settings.seconds > 0 && host.Now() + 1e-9 >= settings.seconds) break;
    }
    return 0;
}

// Headless and unlimited: until the main page has shown for a second, then a screenshot of it.
int RunToMainPage(GameHost& host, const tindra::Settings& settings) {
    const auto file =
        settings.screenshot.empty() ? settings.dataDir / "tindra-screenshot.png" : settings.screenshot;
    std::optional<double> shownAt;
    while (host.Frame()) {
        // The time is taken once, when the page is first seen active, and is not reset if the page
        // goes away again.
        if (!shownAt && engine::automation::IsActive(engine::automation::FindByPath("UIMainPage")))
            shownAt = host.Now();
        if (shownAt && host.Now() >= *shownAt + kMainPageSettle) return SaveScreenshot(host, file) ? 0 : 1;
        // The timeout applies only until the page has been seen: one that appears at 119.5 s still
        // gets its full second, and the picture is taken at about 120.5 s.
        if (!shownAt && host.Now() >= kMainPageTimeout) {
            std::cerr << "tindra: the main page did not open within " << kMainPageTimeout
                      << " s; saving what is shown\n";
            SaveScreenshot(host, file);
            return 1;
        }
    }
    // Reached when a frame asked the loop to quit before either outcome.
    return 0;
}

void PrintStats(const GameHost& host, const tindra::Settings& settings) {
    if (settings.stats) host.Stats().Print(std::cout);
}

// Sets up the game around one GameHost, runs it in one of four ways and returns the exit status.
// The locals are destroyed in reverse order, so the asset system goes before the embedded server
// and the host goes last; keep that in mind when moving a declaration.
int Play(tindra::Settings settings, std::optional<std::vector<tindra::app::ScriptCommand>> script) {
    // Without a script, a display is enough for a window unless headless was asked for. A script
    // runs headless even on a desktop, unless the settings ask for a window.
    const bool window = HasDisplay() && !settings.headless && (!script || settings.window);
    GameHost host(window);
    // Headless frames are drawn when a screenshot or a pixel read needs them.
    host.canvasRenderer.SetDrawOnDemand(!settings.renderEveryFrame);
    tindra::LogWritter::Instance();  // first, so the log files hold the whole run

    std::unique_ptr<tindra::app::EmbeddedServer> server;
    try {
        server = tindra::app::EmbeddedServer::StartIfNeeded(settings);
    } catch (const std::exception& error) {
        engine::Debug::LogError(std::string("the embedded server cannot start: ") + error.what());
        // The log files are written during a frame and the main loop has not started, so without
        // this one the error would reach only the console.
        host.FinalFrame();  // writes the log files
        std::cerr << "tindra: the embedded server cannot start: " << error.what() << "\n";
        return 1;
    }
    // Repeats the call made in main, because StartIfNeeded has had the settings in between.
    tindra::GameConsts::Use(settings);
    tindra::LocalStorage::Open(settings.dataDir);
    engine::AddressablesOptions assets;
    assets.cacheFolder = settings.dataDir / "cache";
    assets.http = &tindra::ServerManager::Http();
    assets.remoteBaseUrl = tindra::RemoteAssetsBaseUrl(settings);
    engine::Addressables addressables(std::move(assets));

    // Components and scenes are registered before the splash scene is loaded, so that loading can
    // find them.
    tindra::RegisterGameComponents(engine::ComponentRegistry::Global());
    tindra::RegisterGameScenes();
    engine::SceneManager::LoadScene(std::string(tindra::kSplashScene));
    engine::Debug::Log("Tindra " + engine::AppInfo::VersionName() +
                       (host.HasWindow() ? " in a window" : " headless") + ", data folder " +
                       settings.dataDir.string() + ", assets " + engine::AssetsFolder::Current().string());

    int status = 0;
    // The order decides which mode wins: a script ignores the frame and second limits, and limits
    // apply with or without a window. Only a headless run with neither goes to the main page and
    // stops by itself.
    if (script) {
        status = tindra::app::ScriptDriver(host, std::move(*script), std::cout, std::cerr).Run();
    } else if (settings.frames > 0 || settings.seconds > 0) {
        status = RunLimited(host, settings);
    } else if (!host.HasWindow()) {
        status = RunToMainPage(host, settings);
        PrintStats(host, settings);
        // Returns here because RunToMainPage has already saved the screenshot that the common
        // ending would take.
        return status;
    } else {
        // A window without limits plays until it is closed.
        while (host.Frame()) {
        }
    }
    // A failed screenshot gives status 1 only when the run itself succeeded, so a status set by
    // the script is kept. It is taken before the final frame and so shows the state in which the
    // run ended.
    if (!settings.screenshot.empty() && !SaveScreenshot(host, settings.screenshot) && status == 0) status = 1;
    host.FinalFrame();  // flushes the log files
    PrintStats(host, settings);
    return status;
}

}  // namespace

// Checks the command line, the script and the assets folder before Play creates the host, so a
// mistake in any of them ends the process before a window opens.
int main(int argc, char** argv) {
    auto parsed = tindra::ParseSettings(argc, argv);
    if (auto* exit = std::get_if<tindra::SettingsExit>(&parsed)) {
        // A requested exit with code 0 prints to stdout, an error to stderr.
        std::fputs(exit->message.c_str(), exit->code == 0 ? stdout : stderr);
        return exit->code;
    }
    auto settings = std::get<tindra::Settings>(std::move(parsed));
    std::optional<std::vector<tindra::app::ScriptCommand>> script;
    if (!settings.script.empty()) {
        script = LoadScript(settings.script);
        // Status 2 tells a script that could not be read or parsed from one that ran and failed,
        // which gives 1.
        if (!script) return kBadScript;
    }
    auto assets = engine::AssetsFolder::Find(engine::AssetsPlaces::OfThisProcess(settings.assetsDir));
    if (assets.folder.empty()) {
        std::cerr << "tindra: " << assets.error << "\n";
        return 1;
    }
    // Set before Play, which reads the current folder for its start message.
    engine::AssetsFolder::Use(std::move(assets.folder));
    tindra::GameConsts::Use(settings);
    engine::AppInfo::Set(tindra::build::kVersionCode, tindra::build::kVersionName);
    try {
        return Play(std::move(settings), std::move(script));
    } catch (const std::exception& error) {
        // Play's locals, the host among them, are already destroyed when this prints. Errors
        // thrown by script commands do not get here, as ScriptDriver turns them into failures.
        std::cerr << "tindra: " << error.what() << "\n";
        return 1;
    }
}
