#pragma once

#include <filesystem>
#include <string>

namespace engine::detail {

/// Renames a damaged file to "<file>.corrupt-<UTC timestamp>" (with "-<n>" added if that name is
/// taken), keeping it for inspection instead of deleting it. Returns the new path, or empty with
/// `error` set when the rename failed.
std::filesystem::path MoveAside(const std::filesystem::path& file, std::string& error);

}  // namespace engine::detail
