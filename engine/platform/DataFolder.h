#pragma once

#include <filesystem>
#include <string_view>

namespace engine {

/// The application's persistent data folder, where logs, the key/value store, caches and settings live.
class DataFolder {
public:
    /// The folder for `appName`: `overridePath` when given; else "$XDG_DATA_HOME/<appName>" when that
    /// variable holds an absolute path; else "$HOME/.local/share/<appName>" (the passwd entry's home if
    /// HOME is unset). Reads the environment; does not touch the disk. `appName` must be a plain name.
    static std::filesystem::path Resolve(std::string_view appName,
                                         const std::filesystem::path& overridePath = {});

    /// Creates the folder (mode 0700) and its parents if missing. A folder or files below it found open to
    /// others are made owner-only (0700, files without group and other bits), with a warning. False, with
    /// an error logged, when the folder cannot be made.
    static bool Ensure(const std::filesystem::path& folder);
};

}  // namespace engine
