/*
 * Renames a file, within its own folder, to a free name built from the current UTC second, and
 * reports a failed rename instead of throwing it.
 */
#include "engine/storage/detail/MoveAside.h"

#include <ctime>

namespace engine::detail {
namespace {

std::string UtcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    gmtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &parts);
    return text;
}

}  // namespace

std::filesystem::path MoveAside(const std::filesystem::path& file, std::string& error) {
    const std::string base = file.string() + ".corrupt-" + UtcStamp();
    std::filesystem::path target = base;
    std::error_code failure;
    // A POSIX rename replaces an existing target, so a second file within the same second gets
    // "-1".
    for (int n = 1; std::filesystem::exists(target, failure); ++n) target = base + "-" + std::to_string(n);
    std::filesystem::rename(file, target, failure);
    if (failure) {
        error = failure.message();
        return {};
    }
    return target;
}

}  // namespace engine::detail
