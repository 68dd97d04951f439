#pragma once

#include <filesystem>
#include <httplib.h>
#include <optional>
#include <string>
#include <string_view>

namespace tindra::server {

/// Where the game port serves the files of the web folder (the policy pages, pictures).
inline constexpr std::string_view kWebPrefix = "/web";

/// The Content-Type of a served file by its extension (html, css, png, jpg, svg, txt); nothing for any
/// other, which is not served.
std::optional<std::string> WebContentType(std::string_view fileName);

/// The web folder when none is given: "Web" inside the assets folder found beside the program (the same
/// lookup as the client's assets); empty when there is none.
std::filesystem::path DefaultWebFolder();

/// Serves GET kWebPrefix + "/<relative path>" from `folder`: the path, as decoded by the HTTP library, is
/// checked like an asset path (no empty, "." or ".." segment, absolute path, backslash or NUL; no
/// symlink out of the folder) and must name a regular file of a known type; anything else is HTTP 404.
/// Answers run on the listener's worker threads.
void AddStaticFiles(httplib::Server& http, std::filesystem::path folder);

}  // namespace tindra::server
