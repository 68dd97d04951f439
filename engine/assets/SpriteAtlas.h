#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Texture;
struct Sprite;

/// Named sprites sharing one texture, read from a PNG and its ".atlas.json" sidecar (format in
/// assets/README.md). Immutable once built; main thread only.
class SpriteAtlas {
public:
    /// Builds the atlas `name` over `texture` from the sidecar `json`. Bad entries are logged, naming the
    /// atlas and the sprite, and skipped. Null (with an error log) when `json` is not an atlas at all.
    static std::shared_ptr<SpriteAtlas> Parse(std::string name, const nlohmann::ordered_json& json,
                                              std::shared_ptr<const Texture> texture);

    /// The atlas's resource path, as error texts name it.
    const std::string& Name() const { return m_Name; }
    /// The one texture every sprite of the atlas draws from.
    const std::shared_ptr<const Texture>& AtlasTexture() const { return m_Texture; }
    /// The sprite called `spriteName`, or null.
    std::shared_ptr<const Sprite> Find(std::string_view spriteName) const;
    /// Every sprite, in sidecar order.
    const std::vector<std::shared_ptr<const Sprite>>& Sprites() const { return m_Sprites; }

private:
    SpriteAtlas(std::string name, std::shared_ptr<const Texture> texture);

    std::string m_Name;
    std::shared_ptr<const Texture> m_Texture;
    std::vector<std::shared_ptr<const Sprite>> m_Sprites;
};

}  // namespace engine
