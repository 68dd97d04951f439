/*
 * Serves files from a folder over GET, reading each one whole into memory for every request. The
 * extension table decides both the Content-Type and whether a name is served at all; the asset
 * path check then turns the relative path into a file, and a failure at either step gives the same
 * 404.
 */
#include "server/core/StaticFiles.h"

#include <array>
#include <fstream>
#include <iterator>
#include <system_error>
#include <utility>

#include "engine/assets/AssetPath.h"
#include "engine/assets/AssetsFolder.h"

namespace tindra::server {
namespace {

namespace fs = std::filesystem;

constexpr std::array<std::pair<std::string_view, std::string_view>, 7> kContentTypes{{
    {".html", "text/html; charset=utf-8"},
    {".css", "text/css; charset=utf-8"},
    {".png", "image/png"},
    {".jpg", "image/jpeg"},
    {".jpeg", "image/jpeg"},
    {".svg", "image/svg+xml"},
    {".txt", "text/plain; charset=utf-8"},
}};

void NotFound(httplib::Response& response) {
    response.status = 404;
    response.set_content("not found", "text/plain");
}

}  // namespace

std::optional<std::string> WebContentType(std::string_view fileName) {
    for (const auto& [extension, type] : kContentTypes) {
        // The match is case-sensitive, so "a.PNG" has no type. The name must be longer than the
        // extension, so a bare ".png" has none either.
        if (fileName.size() > extension.size() && fileName.ends_with(extension)) return std::string(type);
    }
    return std::nullopt;
}

fs::path DefaultWebFolder() {
    const fs::path& assets = engine::AssetsFolder::Current();
    // Joined to an empty path, "Web" would become relative to the working directory, so empty is
    // passed on as empty.
    return assets.empty() ? fs::path{} : assets / "Web";
}

fs::path DefaultAssetsFolder() {
    const fs::path& assets = engine::AssetsFolder::Current();
    return assets.empty() ? fs::path{} : assets / "Addressables";
}

void AddStaticFiles(httplib::Server& http, std::string_view prefix, fs::path folder) {
    // With prefix "/web", a request for /web/img/a.png captures "img/a.png".
    std::string pattern = std::string(prefix) + "/(.*)";
    http.Get(
        pattern, [folder = std::move(folder)](const httplib::Request& request, httplib::Response& response) {
            const std::string relative = request.matches[1].str();
            std::optional<std::string> type = WebContentType(relative);
            std::optional<fs::path> file = type ? engine::AssetPath::Resolve(folder, relative) : std::nullopt;
            std::error_code error;
            // The error_code overload answers false, where the other one would throw on a file
            // that cannot be examined.
            if (!file || !fs::is_regular_file(*file, error)) return NotFound(response);
            std::ifstream in(*file, std::ios::binary);
            if (!in) return NotFound(response);
            std::string content{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
            // The type is set here, because the file is resolved only when there is one.
            response.set_content(std::move(content), type->c_str());
        });
}

}  // namespace tindra::server
