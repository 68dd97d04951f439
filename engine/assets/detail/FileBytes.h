#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace engine::detail {

/// The whole file as bytes; nothing (with an error log) when it cannot be read.
std::optional<std::string> ReadFileBytes(const std::filesystem::path& file);

/// The file parsed as JSON (order kept); nothing, with an error log starting with `what`, when it cannot be
/// read or does not parse (ParseJson).
std::optional<nlohmann::ordered_json> ReadJsonFile(const std::filesystem::path& file, std::string_view what);

/// `text` parsed as JSON; nothing, with an error log starting with `what`, when it does not parse or nests
/// deeper than kJsonDepthOfTemplates levels.
std::optional<nlohmann::ordered_json> ParseJson(std::string_view text, std::string_view what);

/// Writes `bytes` to `file` through a temporary file in the same folder and a rename, so the final name
/// never holds a partial file. Creates missing folders. False (with an error log) on failure.
bool WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes);

}  // namespace engine::detail
