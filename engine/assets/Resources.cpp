/*
 * Turns extension-less resource paths into shared, read-only assets. Each load looks in the map
 * for its kind of asset, held in one process-wide state; on a miss it resolves the path under the
 * root, reads the file and stores the result only if that succeeded. Loads build on one another: a
 * template goes through the JSON load and a sprite through the texture or atlas load, so one
 * request can fill several maps. The maps are keyed by path alone, without the root, so a change
 * of root has to empty them.
 */
#include "engine/assets/Resources.h"

#include <unordered_map>

#include "engine/assets/AssetPath.h"
#include "engine/assets/AssetsFolder.h"
#include "engine/assets/SpriteAtlas.h"
#include "engine/assets/ViewTemplate.h"
#include "engine/assets/detail/FileBytes.h"
#include "engine/core/Log.h"
#include "engine/render/ImageFile.h"
#include "engine/render/Sprite.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// The key is the path text exactly as the caller passed it; nothing normalises it before the
// lookup.
template <typename T>
using Cache = std::unordered_map<std::string, std::shared_ptr<const T>>;

struct ResourceState {
    fs::path root;
    // Tells a root not yet worked out from one that was worked out and came out empty, so the
    // default is looked up once.
    bool rootKnown = false;
    Cache<ViewTemplate> templates;
    Cache<Sprite> sprites;
    Cache<Texture> textures;
    Cache<SpriteAtlas> atlases;
    Cache<std::string> texts;
    Cache<nlohmann::ordered_json> jsons;
};

// The state is built on the first call, so a load made during static initialisation still finds it
// ready.
ResourceState& State() {
    static ResourceState state;
    return state;
}

/// The existing file for `path` with the first of `extensions` that exists; nothing when the path is
/// refused (logged) or no such file exists (logged only when `logMissing`).
std::optional<fs::path> Locate(std::string_view path, std::initializer_list<std::string_view> extensions,
                               bool logMissing = true) {
    std::string reason;
    fs::path root = Resources::Root();
    std::string tried;
    // Order matters: with .png before .jpg, a folder holding both gives the .png.
    for (std::string_view extension : extensions) {
        auto file = AssetPath::Resolve(root, path, extension, &reason);
        if (!file) {
            Debug::LogError("Resources: refused path '" + std::string(path) + "': " + reason);
            return std::nullopt;
        }
        // The error_code overload does not throw; a file whose status cannot be read counts as
        // missing and the next extension is tried.
        std::error_code error;
        if (fs::is_regular_file(*file, error)) return file;
        // For "Sprites/Coin" this grows to "Sprites/Coin.png or Sprites/Coin.jpg", so the log
        // lists each file that was looked for.
        tried += (tried.empty() ? "" : " or ") + std::string(path) + std::string(extension);
    }
    if (logMissing) Debug::LogError("Resources: no " + tried + " under " + root.string());
    return std::nullopt;
}

// A null result is not stored, so a failed load is tried, and logged, again on the next call, and
// a file added meanwhile is found. `load` may call other loads, which fill their own maps before
// this one is written.
template <typename T, typename LoadFn>
std::shared_ptr<const T> Cached(Cache<T>& cache, std::string_view path, LoadFn load) {
    std::string key(path);
    if (auto found = cache.find(key); found != cache.end()) return found->second;
    std::shared_ptr<const T> loaded = load();
    if (loaded) cache.emplace(std::move(key), loaded);
    return loaded;
}

std::shared_ptr<const Texture> LoadPicture(const fs::path& file) {
    return LoadImageFile(file);
}

}  // namespace

void Resources::SetRoot(fs::path root) {
    ClearCache();
    State().root = std::move(root);
    // An empty root leaves the flag false, which makes the next Root() work out the default again.
    State().rootKnown = !State().root.empty();
}

fs::path Resources::Root() {
    ResourceState& state = State();
    if (!state.rootKnown) {
        const fs::path& assets = AssetsFolder::Current();
        // With no assets folder the root stays empty instead of becoming a relative "Resources",
        // and that answer is kept until SetRoot.
        state.root = assets.empty() ? fs::path{} : assets / "Resources";
        state.rootKnown = true;
    }
    return state.root;
}

// The raw JSON stays cached as well as the template parsed from it.
std::shared_ptr<const ViewTemplate> Resources::LoadTemplate(std::string_view path) {
    return Cached(State().templates, path, [&]() -> std::shared_ptr<const ViewTemplate> {
        auto json = LoadJson(path);
        return json ? ViewTemplate::Parse(std::string(path), *json) : nullptr;
    });
}

Handle<GameObject> Resources::Instantiate(std::string_view templatePath, Handle<GameObject> parent) {
    // The local pointer keeps the template alive while it is being instantiated, even if the cache
    // is emptied meanwhile.
    auto source = LoadTemplate(templatePath);
    return source ? source->Instantiate(parent) : Handle<GameObject>{};
}

std::shared_ptr<const Sprite> Resources::LoadSprite(std::string_view path) {
    return Cached(State().sprites, path, [&]() -> std::shared_ptr<const Sprite> {
        // A quiet probe, since a path without a picture may still name an atlas sprite. When both
        // exist the picture wins.
        if (auto file = Locate(path, {".png", ".jpg"}, false)) {
            // Going through LoadTexture makes the sprite share its texture with callers who load
            // the same path as a texture.
            auto texture = LoadTexture(path);
            return texture ? Sprite::FromTexture(texture, fs::path(std::string(path)).filename().string())
                           : nullptr;
        }
        // "Atlases/Common/buttonBlue" splits at the last slash into atlas "Atlases/Common" and
        // sprite "buttonBlue".
        std::size_t slash = path.rfind('/');
        if (slash != std::string_view::npos && AssetPath::Check(path).empty()) {
            std::string_view atlasPath = path.substr(0, slash);
            std::string_view spriteName = path.substr(slash + 1);
            if (Locate(atlasPath, {".atlas.json"}, false)) {
                auto atlas = LoadAtlas(atlasPath);
                auto sprite = atlas ? atlas->Find(spriteName) : nullptr;
                if (!sprite && atlas) {
                    Debug::LogError("Resources: atlas '" + std::string(atlasPath) + "' has no sprite '" +
                                    std::string(spriteName) + "'");
                }
                // Returns even when null: once a sidecar exists the path is taken as an atlas
                // sprite, and the general message below would be a second error for one failure.
                return sprite;
            }
        }
        // A path that fails the check gets no message here, because the first Locate reports
        // refusals.
        if (AssetPath::Check(path).empty()) {
            Debug::LogError("Resources: no sprite '" + std::string(path) +
                            "' (neither a .png/.jpg nor an atlas sprite)");
        }
        return nullptr;
    });
}

std::shared_ptr<const Texture> Resources::LoadTexture(std::string_view path) {
    return Cached(State().textures, path, [&]() -> std::shared_ptr<const Texture> {
        auto file = Locate(path, {".png", ".jpg"});
        return file ? LoadPicture(*file) : nullptr;
    });
}

std::shared_ptr<const SpriteAtlas> Resources::LoadAtlas(std::string_view path) {
    return Cached(State().atlases, path, [&]() -> std::shared_ptr<const SpriteAtlas> {
        auto sidecar = Locate(path, {".atlas.json"});
        if (!sidecar) return nullptr;
        auto json = detail::ReadJsonFile(*sidecar, "Sprite atlas '" + std::string(path) + "'");
        // The picture is loaded only after the sidecar has parsed, and stays in the texture cache
        // even if the atlas is then rejected.
        auto texture = json ? LoadTexture(path) : nullptr;
        return texture ? SpriteAtlas::Parse(std::string(path), *json, texture) : nullptr;
    });
}

std::shared_ptr<const std::string> Resources::LoadText(std::string_view path) {
    return Cached(State().texts, path, [&]() -> std::shared_ptr<const std::string> {
        auto file = Locate(path, {".txt"});
        if (!file) return nullptr;
        auto bytes = detail::ReadFileBytes(*file);
        if (!bytes) return nullptr;
        return std::make_shared<const std::string>(std::move(*bytes));
    });
}

std::shared_ptr<const nlohmann::ordered_json> Resources::LoadJson(std::string_view path) {
    return Cached(State().jsons, path, [&]() -> std::shared_ptr<const nlohmann::ordered_json> {
        auto file = Locate(path, {".json"});
        if (!file) return nullptr;
        auto json = detail::ReadJsonFile(*file, "Resources: '" + std::string(path) + "'");
        if (!json) return nullptr;
        return std::make_shared<const nlohmann::ordered_json>(std::move(*json));
    });
}

// The root is left as it is. A path loaded again afterwards gives a new object, so it no longer
// compares equal to a pointer obtained earlier.
void Resources::ClearCache() {
    ResourceState& state = State();
    state.templates.clear();
    state.sprites.clear();
    state.textures.clear();
    state.atlases.clear();
    state.texts.clear();
    state.jsons.clear();
}

}  // namespace engine
