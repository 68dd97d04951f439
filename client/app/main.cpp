#include <cstdio>
#include <variant>

#include "client/app/BuildInfo.h"
#include "client/core/GameConsts.h"
#include "client/core/Settings.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/platform/AppInfo.h"

namespace {

// Until the game's scenes exist, a run without limits would spin forever on an empty loop.
constexpr std::int64_t kDefaultFrames = 120;

bool ReachedLimit(const tindra::Settings& settings, const engine::FrameLoop& loop, std::int64_t frames) {
    if (loop.GetTime().frameCount >= frames) return true;
    return settings.seconds > 0.0 && loop.RealtimeNow() >= settings.seconds;
}

}  // namespace

int main(int argc, char** argv) {
    auto parsed = tindra::ParseSettings(argc, argv);
    if (auto* exit = std::get_if<tindra::SettingsExit>(&parsed)) {
        std::fputs(exit->message.c_str(), exit->code == 0 ? stdout : stderr);
        return exit->code;
    }
    const auto& settings = std::get<tindra::Settings>(parsed);
    tindra::GameConsts::Use(settings);
    engine::AppInfo::Set(tindra::build::kVersionCode, tindra::build::kVersionName);

    std::int64_t frames = settings.frames > 0 ? settings.frames : kDefaultFrames;
    engine::Debug::Log("Tindra " + engine::AppInfo::VersionName() + " (data folder " + settings.dataDir.string() +
                       "): the game's scenes are not built yet; running the engine's empty frame loop headless for " +
                       std::to_string(frames) + " frames");

    engine::SystemClock clock;
    engine::FrameLoop loop(clock);
    loop.Run([&] { return ReachedLimit(settings, loop, frames); });

    engine::Debug::Log("ran " + std::to_string(loop.GetTime().frameCount) + " frames in " +
                       std::to_string(loop.RealtimeNow()) + " s; stopping");
    return 0;
}
