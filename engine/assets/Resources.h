#pragma once

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/scene/Handle.h"

namespace engine {

class ComponentRegistry;
class GameObject;
class SpriteAtlas;
class Texture;
class ViewTemplate;
struct Sprite;

/// The built-in resource folder (default: Resources/ of AssetsFolder::Current()). Everything is loaded by
/// a path relative to the root without its extension: "Prefabs/UI/X" reads Prefabs/UI/X.json. Paths are
/// checked: absolute paths, "..", "." and anything that would resolve outside the root are refused. A
/// missing or refused path gives null and an error log, never an exception. Loads are cached by path until
/// ClearCache(). Main thread only.
class Resources {
public:
    /// Uses `root` from now on and empties the caches. An empty path goes back to the default.
    static void SetRoot(std::filesystem::path root);
    /// The folder paths are resolved against.
    static std::filesystem::path Root();

    /// A view template (.json), parsed once and cached.
    static std::shared_ptr<const ViewTemplate> LoadTemplate(std::string_view path);
    /// Instantiates the template at `path` under `parent` (a scene root when null) with the global component
    /// registry; see ViewTemplate::Instantiate. Null when the template is missing.
    static Handle<GameObject> Instantiate(std::string_view templatePath, Handle<GameObject> parent = {});

    /// A whole picture ("Sprites/Coin" → Sprites/Coin.png, or .jpg) or a named sprite of an atlas
    /// ("Atlases/Common/buttonBlue" → sprite "buttonBlue" of Atlases/Common.png + Atlases/Common.atlas.json).
    static std::shared_ptr<const Sprite> LoadSprite(std::string_view path);
    /// A picture (.png, else .jpg) as a texture.
    static std::shared_ptr<const Texture> LoadTexture(std::string_view path);
    /// A sprite atlas (.png with its .atlas.json sidecar).
    static std::shared_ptr<const SpriteAtlas> LoadAtlas(std::string_view path);
    /// A text file (.txt), as bytes.
    static std::shared_ptr<const std::string> LoadText(std::string_view path);
    /// A JSON data record (.json) for the caller to map; a file that does not parse gives null.
    static std::shared_ptr<const nlohmann::ordered_json> LoadJson(std::string_view path);

    /// Drops every cached load (holders keep theirs).
    static void ClearCache();
};

}  // namespace engine
