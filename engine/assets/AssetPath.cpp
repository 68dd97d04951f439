/*
 * Turns relative asset text into a file path under a root folder, or gives the reason for refusing
 * it. Resolve first runs Check on the text alone, then compares the canonical forms of root and
 * candidate on disk. No state is kept between calls.
 */
#include "engine/assets/AssetPath.h"

#include <algorithm>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

std::string AssetPath::Check(std::string_view relative) {
    if (relative.empty()) return "empty path";
    if (relative.front() == '/') return "absolute path";
    if (relative.find('\\') != std::string_view::npos) return "backslash in path";
    if (relative.find('\0') != std::string_view::npos) return "NUL in path";
    std::size_t start = 0;
    // The `<=` makes a trailing slash count: for "a/" start reaches 2, which is the size, and the
    // empty last segment is refused. For "a/b" start ends at 4 and the loop stops.
    while (start <= relative.size()) {
        std::size_t end = relative.find('/', start);
        if (end == std::string_view::npos) end = relative.size();
        std::string_view segment = relative.substr(start, end - start);
        if (segment.empty()) return "empty segment in path";
        if (segment == ".") return "'.' in path";
        if (segment == "..") return "'..' in path";
        start = end + 1;
    }
    return {};
}

namespace {
bool IsWithin(const fs::path& root, const fs::path& candidate) {
    auto rootEnd = root.end();
    // Compares whole path components, so "/data/assets2" is not within "/data/assets" although the
    // text begins alike.
    auto [mismatch, _] = std::mismatch(root.begin(), rootEnd, candidate.begin(), candidate.end());
    return mismatch == rootEnd;
}
}  // namespace

std::optional<fs::path> AssetPath::Resolve(const fs::path& root, std::string_view relative,
                                           std::string_view extension, std::string* reason) {
    std::string problem = Check(relative);
    if (problem.empty() && root.empty()) problem = "no asset folder";
    fs::path candidate;
    if (problem.empty()) {
        candidate = root / fs::path(std::string(relative) + std::string(extension));
        std::error_code error;
        fs::path canonicalRoot = fs::weakly_canonical(root, error);
        // Skipped once the first call has failed, because a successful second call would clear
        // `error`.
        fs::path canonicalCandidate = error ? fs::path{} : fs::weakly_canonical(candidate, error);
        // The textual check above cannot see symlinks; the resolved path must still be under the root.
        if (error || !IsWithin(canonicalRoot, canonicalCandidate)) problem = "path leads outside its folder";
    }
    if (!problem.empty()) {
        if (reason != nullptr) *reason = std::move(problem);
        return std::nullopt;
    }
    // The joined path is returned as built, with any symlinks still in it.
    return candidate;
}

}  // namespace engine
