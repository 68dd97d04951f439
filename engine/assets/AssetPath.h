#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// Checks of relative asset paths, so that text from templates, catalogues or the network cannot choose a
/// file outside an asset folder.
class AssetPath {
public:
    /// Why `relative` is not a plain relative path ("" when it is): empty, absolute, a backslash or NUL,
    /// or an empty, "." or ".." segment.
    static std::string Check(std::string_view relative);

    /// `root` / (`relative` + `extension`) when the path passes Check and, symlinks followed, still lies
    /// inside `root`; otherwise nothing, with the reason in `reason` when given. Does not need the file.
    static std::optional<std::filesystem::path> Resolve(const std::filesystem::path& root,
                                                        std::string_view relative,
                                                        std::string_view extension = {},
                                                        std::string* reason = nullptr);
};

}  // namespace engine
