/*
 * Locates the assets folder and keeps the result for the whole process. Find works only from the
 * AssetsPlaces it is given plus the disk: an explicit choice settles the result at once, otherwise
 * a FolderSearch goes through the default places and records each one for the error text. Current
 * runs that search on first need and stores the outcome in a static that Use can overwrite.
 */
#include "engine/assets/AssetsFolder.h"

#include <algorithm>
#include <cstdlib>
#include <system_error>
#include <vector>

#include "engine/assets/AssetsInstall.h"
#include "engine/core/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// Either subfolder is enough. A failed disk query counts as "not a directory" and does not throw.
bool IsAssetsFolder(const fs::path& folder) {
    std::error_code error;
    return fs::is_directory(folder / "Resources", error) || fs::is_directory(folder / "Addressables", error);
}

// Why a folder the user chose is not one ("" when it is).
std::string ProblemWith(const fs::path& folder) {
    std::error_code error;
    if (!fs::is_directory(folder, error)) return "no such folder";
    if (!IsAssetsFolder(folder)) return "holds neither Resources/ nor Addressables/";
    return {};
}

// Works on the text only: "../share/assets" taken from "/opt/game/bin" becomes
// "/opt/game/share/assets".
fs::path AbsoluteFrom(const fs::path& path, const fs::path& working) {
    return (path.is_absolute() ? path : working / path).lexically_normal();
}

struct FolderSearch {
    std::vector<fs::path> tried;

    bool Try(const fs::path& folder) {
        // The climbs from the program and from the working folder often meet. A repeat can be
        // refused without a look at the disk, since a hit would already have ended the search, and
        // the error text then lists each folder once.
        if (std::find(tried.begin(), tried.end(), folder) != tried.end()) return false;
        tried.push_back(folder);
        return IsAssetsFolder(folder);
    }

    fs::path Upwards(const fs::path& start) {
        if (start.empty()) return {};
        for (fs::path folder = start;; folder = folder.parent_path()) {
            if (Try((folder / "assets").lexically_normal())) return tried.back();
            // The root is its own parent, which ends the climb. From "/opt/game" the folders tried
            // are "/opt/game/assets", "/opt/assets" and "/assets".
            if (folder == folder.parent_path()) return {};
        }
    }
};

AssetsLookup ChosenFolder(const fs::path& folder, const std::string& by) {
    std::string problem = ProblemWith(folder);
    if (problem.empty()) return {folder, {}};
    return {{}, "the assets folder given by " + by + ", " + folder.string() + ", is not usable: " + problem};
}

}  // namespace

AssetsPlaces AssetsPlaces::OfThisProcess(fs::path flag) {
    AssetsPlaces places;
    places.flag = std::move(flag);
    places.variableName = build::kAssetsVariable;
    // getenv gives null for an unset variable, so `variable` stays without a value and Find can
    // tell "not set" from "empty".
    if (const char* value = std::getenv(build::kAssetsVariable)) places.variable = value;
    places.installed = build::kInstalledAssets;
    std::error_code error;
    // On failure this and the next call give an empty path, and Find then skips the places that
    // depend on it.
    places.executable = fs::read_symlink("/proc/self/exe", error);
    places.working = fs::current_path(error);
    return places;
}

AssetsLookup AssetsFolder::Find(const AssetsPlaces& places) {
    if (!places.flag.empty()) return ChosenFolder(AbsoluteFrom(places.flag, places.working), "--assets-dir");
    if (places.variable && !places.variable->empty())
        return ChosenFolder(AbsoluteFrom(*places.variable, places.working), places.variableName);

    FolderSearch search;
    const fs::path programFolder = places.executable.parent_path();
    if (!programFolder.empty() && !places.installed.empty() &&
        search.Try(AbsoluteFrom(places.installed, programFolder))) {
        return {search.tried.back(), {}};
    }
    if (fs::path found = search.Upwards(programFolder); !found.empty()) return {found, {}};
    if (fs::path found = search.Upwards(places.working); !found.empty()) return {found, {}};

    std::string error = "no assets folder (one holding Resources/ or Addressables/) found; tried:\n";
    error += "  --assets-dir (not given)\n";
    // A variable that still has a value here must be empty, as any other value returned earlier.
    error += "  " + places.variableName + (places.variable ? " (empty)\n" : " (not set)\n");
    for (const fs::path& folder : search.tried) error += "  " + folder.string() + "\n";
    error += "Name the folder with --assets-dir DIR or " + places.variableName + "=DIR.";
    return {{}, error};
}

namespace {
// `known` with an empty folder means the search ran and found nothing, so Current neither searches
// nor logs again.
struct HeldFolder {
    fs::path folder;
    bool known = false;
};

HeldFolder& HeldAssetsFolder() {
    static HeldFolder held;
    return held;
}
}  // namespace

void AssetsFolder::Use(fs::path folder) {
    // Must come before the move below, which may leave `folder` empty.
    HeldAssetsFolder().known = !folder.empty();
    HeldAssetsFolder().folder = std::move(folder);
}

// The reference is to the shared holder, so a later Use changes what it shows.
const fs::path& AssetsFolder::Current() {
    HeldFolder& held = HeldAssetsFolder();
    if (!held.known) {
        AssetsLookup lookup = Find(AssetsPlaces::OfThisProcess());
        if (lookup.folder.empty()) Debug::LogError(lookup.error);
        held.folder = std::move(lookup.folder);
        held.known = true;
    }
    return held.folder;
}

}  // namespace engine
