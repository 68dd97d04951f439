#pragma once

#include <filesystem>
#include <httplib.h>
#include <optional>
#include <string>
#include <string_view>

namespace tindra::server {

/// Where the game port serves the files of the web folder (the policy pages, pictures).
inline constexpr std::string_view kWebPrefix = "/web";
/// Where the game port serves the downloadable asset files (the catalogue's remote groups).
inline constexpr std::string_view kAssetsPrefix = "/assets";

/// The Content-Type of a served file by its extension (html, css, png, jpg, svg, txt); nothing for any
/// other, which is not served.
std::optional<std::string> WebContentType(std::string_view fileName);

/// The web folder when none is given: "Web" inside the assets folder found beside the program (the same
/// lookup as the client's assets); empty when there is none.
std::filesystem::path DefaultWebFolder();
/// The asset download folder when none is given: "Addressables" inside the assets folder found beside the
/// program; empty when there is none.
std::filesystem::path DefaultAssetsFolder();

/// Serves GET `prefix` + "/<relative path>" from `folder`: the path, as decoded by the HTTP library, is
/// checked like an asset path (no empty, "." or ".." segment, absolute path, backslash or NUL; no
/// symlink out of the folder) and must name a regular file of a known type; anything else is HTTP 404.
/// Answers run on the listener's worker threads.
void AddStaticFiles(httplib::Server& http, std::string_view prefix, std::filesystem::path folder);

}  // namespace tindra::server
