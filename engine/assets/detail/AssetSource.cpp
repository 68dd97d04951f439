/*
 * Gets the bytes of a catalogue entry and decodes bytes into a typed asset. FetchAssetBytes is a
 * coroutine that reads a local group's file from the catalogue folder, and for a remote group
 * tries the disk cache before downloading. Bytes from all three sources pass the same size and
 * hash check before they are returned, and a download is cached only after passing it. DecodeAsset
 * is a separate, synchronous step that picks the decoder by asset type. Failures come back as an
 * empty optional or a null pointer.
 */
#include "engine/assets/detail/AssetSource.h"

#include <cstddef>
#include <span>

#include "engine/assets/Addressables.h"
#include "engine/assets/AssetPath.h"
#include "engine/assets/ViewTemplate.h"
#include "engine/assets/detail/FileBytes.h"
#include "engine/assets/detail/Sha256.h"
#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/render/ImageFile.h"
#include "engine/render/Sprite.h"

namespace engine::detail {

namespace fs = std::filesystem;

namespace {

// Works byte by byte, so a multi-byte UTF-8 character becomes several escapes, while '/' is kept
// to preserve the folders. A space is 0x20, high half 2 and low half 0, so "a b.png" becomes
// "a%20b.png". '%' is escaped too, so file names must arrive unencoded.
std::string PercentEncodePath(const std::string& path) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    // The unsigned type matters: a negative value would be undefined for isalnum and would index
    // outside kHex.
    for (unsigned char c : path) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~' || c == '/') {
            encoded += static_cast<char>(c);
        } else {
            encoded += '%';
            encoded += kHex[c >> 4];
            encoded += kHex[c & 0xF];
        }
    }
    return encoded;
}

// Trailing slashes are dropped so that exactly one separates the parts: "base//" and "ui/a b.png"
// give "base/ui/a%20b.png". The base itself is not encoded.
std::string JoinUrl(std::string base, const std::string& file) {
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base + "/" + PercentEncodePath(file);
}

/// The cached copy when it is whole; a damaged one is removed so the caller fetches it again.
std::optional<std::string> ReadCached(const fs::path& file, const CatalogEntry& entry) {
    std::error_code error;
    // No cached file is the normal case on a first load, so it is not logged.
    if (!fs::is_regular_file(file, error)) return std::nullopt;
    auto bytes = ReadFileBytes(file);
    std::string problem = bytes ? CheckAgainstCatalogue(*bytes, entry) : "unreadable";
    if (problem.empty()) return bytes;
    Debug::LogWarning("Addressables: cached copy of '" + entry.key + "' is damaged (" + problem +
                      "); fetching it again");
    // The outcome is ignored, as the caller downloads the file either way.
    fs::remove(file, error);
    return std::nullopt;
}

}  // namespace

// Returns an empty string when the bytes are accepted. The cheap size test runs before the hash. A
// value the catalogue does not give is not checked, and the hash is compared as text, so letter
// case counts.
std::string CheckAgainstCatalogue(const std::string& bytes, const CatalogEntry& entry) {
    if (entry.size && bytes.size() != *entry.size) {
        return std::to_string(bytes.size()) + " bytes where the catalogue says " +
               std::to_string(*entry.size);
    }
    if (!entry.sha256.empty() && Sha256Hex(bytes) != entry.sha256)
        return "its sha256 differs from the catalogue's";
    return {};
}

// The entry, group and folder are taken by value because the coroutine can outlive the caller's
// copies. `options` is only a pointer, so it must stay valid until the task has finished.
Task<std::optional<std::string>> FetchAssetBytes(CatalogEntry entry, CatalogGroup group,
                                                 fs::path catalogFolder, const AddressablesOptions* options) {
    std::string reason;
    if (!group.remote) {
        // The empty extension is deliberate: entry.file already carries its own.
        auto file = AssetPath::Resolve(catalogFolder, entry.file, {}, &reason);
        if (!file) {
            Debug::LogError("Addressables: '" + entry.key + "': refused file '" + entry.file +
                            "': " + reason);
            co_return std::nullopt;
        }
        auto bytes = ReadFileBytes(*file);
        if (!bytes) co_return std::nullopt;
        if (std::string problem = CheckAgainstCatalogue(*bytes, entry); !problem.empty()) {
            Debug::LogError("Addressables: '" + entry.key + "': " + problem);
            co_return std::nullopt;
        }
        co_return bytes;
    }
    // A base URL in the options takes the place of the group's own.
    std::string baseUrl = options->remoteBaseUrl.empty() ? group.baseUrl : options->remoteBaseUrl;
    if (options->http == nullptr || options->cacheFolder.empty() || baseUrl.empty()) {
        Debug::LogError("Addressables: '" + entry.key +
                        "' is remote, but no HTTP client, cache folder or base URL is set");
        co_return std::nullopt;
    }
    // The group name is part of the cache path, so equal file names in two groups do not overwrite
    // each other.
    auto cached = AssetPath::Resolve(options->cacheFolder / group.name, entry.file, {}, &reason);
    if (!cached) {
        Debug::LogError("Addressables: '" + entry.key + "': refused file '" + entry.file + "': " + reason);
        co_return std::nullopt;
    }
    if (auto bytes = ReadCached(*cached, entry)) co_return bytes;

    std::string url = JoinUrl(baseUrl, entry.file);
    HttpRequest request = HttpRequest::Get(url);
    request.timeout = options->downloadTimeout;
    // The coroutine may suspend here; what is used afterwards lives in its frame.
    HttpResult result = co_await options->http->Send(std::move(request));
    if (!result.Succeeded()) {
        Debug::LogError("Addressables: download of '" + entry.key + "' from " + url +
                        " failed: " + result.errorText);
        co_return std::nullopt;
    }
    // Checked before the write, so a body that fails does not reach the cache.
    if (std::string problem = CheckAgainstCatalogue(result.body, entry); !problem.empty()) {
        Debug::LogError("Addressables: download of '" + entry.key + "' from " + url +
                        " is not used: " + problem);
        co_return std::nullopt;
    }
    WriteFileAtomically(*cached, result.body);  // a failed write is logged; the bytes still serve this load
    // `body` is a member, not a local variable, so without std::move it would be copied.
    co_return std::move(result.body);
}

// The result hides its type, so the caller must cast it back to the one that belongs to `type`,
// for instance std::string for Text. The shared pointer still destroys the object as its real
// type.
std::shared_ptr<const void> DecodeAsset(AssetType type, const std::string& bytes, const CatalogEntry& entry) {
    std::string what = "Addressables: '" + entry.key + "'";
    switch (type) {
        case AssetType::Texture:
        case AssetType::Sprite: {
            std::shared_ptr<const Texture> texture =
                DecodeImage(std::as_bytes(std::span<const char>(bytes.data(), bytes.size())));
            if (!texture) {
                Debug::LogError(what + ": not a picture");
                return nullptr;
            }
            if (type == AssetType::Texture) return texture;
            // The sprite is given the file's stem: "ui/coin.png" gives "coin".
            return std::shared_ptr<const Sprite>(
                Sprite::FromTexture(texture, fs::path(entry.file).stem().string()));
        }
        case AssetType::Text:
            return std::make_shared<const std::string>(bytes);
        case AssetType::Json: {
            auto json = ParseJson(bytes, what);
            if (!json) return nullptr;
            return std::make_shared<const nlohmann::ordered_json>(std::move(*json));
        }
        case AssetType::Template: {
            auto json = ParseJson(bytes, what);
            if (!json) return nullptr;
            // The key becomes the template's name in its messages. JSON that is valid but not an
            // object gives null here.
            return std::shared_ptr<const ViewTemplate>(ViewTemplate::Parse(entry.key, *json));
        }
    }
    // Reached only by a type value that has no case above.
    return nullptr;
}

}  // namespace engine::detail
