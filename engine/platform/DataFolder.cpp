#include "engine/platform/DataFolder.h"

#include <cstdlib>
#include <pwd.h>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

std::filesystem::path HomeFolder() {
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') return home;
    // HOME can be missing under service managers; the passwd entry still knows.
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir)
        return found->pw_dir;
    return {};
}

}  // namespace

std::filesystem::path DataFolder::Resolve(std::string_view appName,
                                          const std::filesystem::path& overridePath) {
    ENGINE_ASSERT(
        !appName.empty() && appName.find('/') == std::string_view::npos && appName != "." && appName != "..",
        "DataFolder::Resolve needs a plain application name");
    if (!overridePath.empty()) return overridePath;
    // Relative XDG paths are invalid by the base-directory rules and must be ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && xdg[0] == '/')
        return std::filesystem::path(xdg) / appName;
    return HomeFolder() / ".local" / "share" / appName;
}

bool DataFolder::Ensure(const std::filesystem::path& folder) {
    std::error_code failure;
    std::filesystem::create_directories(folder, failure);
    if (!failure && std::filesystem::is_directory(folder, failure)) return true;
    Debug::LogError("cannot create data folder " + folder.string() + ": " +
                    (failure ? failure.message() : std::string("a file of that name is in the way")));
    return false;
}

}  // namespace engine
