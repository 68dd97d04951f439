#include "engine/platform/DataFolder.h"

#include <cstdlib>
#include <pwd.h>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/PrivateFile.h"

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
    std::string error;
    bool tightened = false;
    if (!EnsurePrivateFolder(folder, error, &tightened)) {
        Debug::LogError("cannot create data folder " + folder.string() + ": " + error);
        return false;
    }
    // The folder holds the device id, which alone logs in to a guest account.
    if (tightened) Debug::LogWarning("data folder " + folder.string() + " was open to others; set to 0700");
    if (const auto count = TightenFilesIn(folder); count > 0)
        Debug::LogWarning(std::to_string(count) + " files in data folder " + folder.string() +
                          " were open to others; set to owner-only");
    return true;
}

}  // namespace engine
