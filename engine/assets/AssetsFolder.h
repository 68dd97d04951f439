#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

/// The places a program may find its assets folder (the one holding Resources/ and Addressables/).
struct AssetsPlaces {
    std::filesystem::path flag;           // --assets-dir; empty when not given
    std::string variableName;             // the environment variable naming the folder
    std::optional<std::string> variable;  // its value; nothing when unset
    std::filesystem::path installed;      // the installed folder, relative to the executable's folder
    std::filesystem::path executable;     // the running program
    std::filesystem::path working;        // the working folder

    /// This process: the build's variable name and installed layout, the environment, /proc/self/exe and
    /// the working folder.
    static AssetsPlaces OfThisProcess(std::filesystem::path flag = {});
};

/// What a lookup found: the folder, or (folder empty) an error naming every place tried.
struct AssetsLookup {
    std::filesystem::path folder;
    std::string error;
};

/// Finds and holds the assets folder the built-in resources and the catalogue are read from.
class AssetsFolder {
public:
    /// Tries, in order: the flag, the variable, the installed folder beside the executable, an "assets"
    /// folder in the executable's folder or any above it, then the same from the working folder. A flag
    /// or variable that is given must name an assets folder: a mistyped choice is an error, never a
    /// silent fall-back to another copy.
    static AssetsLookup Find(const AssetsPlaces& places);

    /// Uses `folder` from now on; an empty path goes back to the default.
    static void Use(std::filesystem::path folder);
    /// The folder given to Use, else Find(AssetsPlaces::OfThisProcess()) once; empty when nothing was
    /// found (the error is logged once).
    static const std::filesystem::path& Current();
};

}  // namespace engine
