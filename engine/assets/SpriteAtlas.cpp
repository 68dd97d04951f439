/*
 * Builds named sprites over one shared texture from a parsed JSON sidecar. Parse checks the
 * overall shape, settles the pixels-per-unit value and passes each array entry to ReadSprite,
 * which fills a sprite and returns an empty string or the reason the entry is unusable. A bad
 * entry costs only itself, while a wrong overall shape gives no atlas. Find searches the accepted
 * sprites, and Parse uses it too, to keep names unique.
 */
#include "engine/assets/SpriteAtlas.h"

#include <algorithm>

#include "engine/assets/FieldValue.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace engine {

using Json = nlohmann::ordered_json;

namespace {

// `out` needs room for `count` floats. A failure part-way leaves the earlier elements written, so
// callers use `out` only when the returned text is empty.
std::string ReadFloats(const Json& json, std::size_t count, float* out) {
    if (!json.is_array() || json.size() != count) {
        return "expects an array of " + std::to_string(count) + " numbers, got " + detail::DescribeJson(json);
    }
    NoFieldContext context;
    for (std::size_t i = 0; i < count; ++i) {
        std::string error = FieldValue<float>::Read(json[i], context, out[i]);
        if (!error.empty()) return error;
    }
    return {};
}

// On failure `sprite` may be half filled; the caller then uses its name for the log and drops it.
std::string ReadSprite(const Json& entry, const Texture& texture, float pixelsPerUnit, Sprite& sprite) {
    if (!entry.is_object()) return "expects an object, got " + detail::DescribeJson(entry);
    sprite.pixelsPerUnit = pixelsPerUnit;
    float width = static_cast<float>(texture.Width());
    float height = static_cast<float>(texture.Height());
    // An entry without "rect" covers the whole picture.
    sprite.rect = {0.0f, 0.0f, width, height};
    for (const auto& [key, value] : entry.items()) {
        std::string error;
        if (key == "name") {
            if (!value.is_string() || value.get_ref<const std::string&>().empty())
                error = "expects a non-empty string";
            else
                sprite.name = value.get<std::string>();
        } else if (key == "rect") {
            float r[4];
            error = ReadFloats(value, 4, r);
            // The error test comes first because `r` is not fully set after a failed read. In a
            // 64x32 picture [48, 0, 16, 32] fits, as 48 + 16 = 64, while [50, 0, 16, 32] reaches
            // 66 and is refused.
            if (error.empty() && (r[2] <= 0 || r[3] <= 0 || r[0] < 0 || r[1] < 0 || r[0] + r[2] > width ||
                                  r[1] + r[3] > height)) {
                error = "rectangle " + value.dump() + " is empty or outside the " +
                        std::to_string(texture.Width()) + "x" + std::to_string(texture.Height()) + " picture";
            }
            if (error.empty()) sprite.rect = {r[0], r[1], r[2], r[3]};
        } else if (key == "pivot") {
            float p[2];
            error = ReadFloats(value, 2, p);
            if (error.empty()) sprite.pivot = {p[0], p[1]};
        } else if (key == "border") {
            float b[4];
            error = ReadFloats(value, 4, b);
            if (error.empty() && std::any_of(b, b + 4, [](float v) { return v < 0; }))
                error = "negative border";
            if (error.empty()) sprite.border = {b[0], b[1], b[2], b[3]};
        } else {
            error = "unknown key";
        }
        // The first bad key, including an unknown one, rejects the entry.
        if (!error.empty()) return "'" + key + "': " + error;
    }
    if (sprite.name.empty()) return "no name";
    // Checked after the loop because "rect" and "border" may come in either order. A sprite 16
    // wide accepts left 8 and right 8, but 8 and 9 make 17 and are refused.
    if (sprite.border.left + sprite.border.right > sprite.rect.width ||
        sprite.border.bottom + sprite.border.top > sprite.rect.height) {
        return "'border' is wider than the sprite";
    }
    return {};
}

}  // namespace

SpriteAtlas::SpriteAtlas(std::string name, std::shared_ptr<const Texture> texture)
    : m_Name(std::move(name)), m_Texture(std::move(texture)) {}

std::shared_ptr<SpriteAtlas> SpriteAtlas::Parse(std::string name, const Json& json,
                                                std::shared_ptr<const Texture> texture) {
    // contains() must come before the lookup: operator[] on a const object is undefined for a
    // missing key. The texture test lets the loop below dereference it.
    if (!texture || !json.is_object() || !json.contains("sprites") || !json["sprites"].is_array()) {
        Debug::LogError("Sprite atlas '" + name +
                        "': expects a picture and an object with a \"sprites\" array");
        return nullptr;
    }
    // make_shared cannot reach the private constructor. `name` is moved from here on, so later
    // messages use m_Name.
    std::shared_ptr<SpriteAtlas> atlas(new SpriteAtlas(std::move(name), std::move(texture)));
    float pixelsPerUnit = 100.0f;
    if (json.contains("pixelsPerUnit")) {
        NoFieldContext context;
        std::string error = FieldValue<float>::Read(json["pixelsPerUnit"], context, pixelsPerUnit);
        if (error.empty() && pixelsPerUnit <= 0) error = "must be positive";
        if (!error.empty()) {
            Debug::LogError("Sprite atlas '" + atlas->m_Name + "': 'pixelsPerUnit': " + error);
            // The reset is needed because a zero or negative number was read successfully and has
            // already replaced the default.
            pixelsPerUnit = 100.0f;
        }
    }
    const Json& entries = json["sprites"];
    for (std::size_t i = 0; i < entries.size(); ++i) {
        auto sprite = std::make_shared<Sprite>();
        std::string error = ReadSprite(entries[i], *atlas->m_Texture, pixelsPerUnit, *sprite);
        // The first sprite of a name wins. Only accepted sprites are searched, so a rejected entry
        // does not block a later good one of the same name.
        if (error.empty() && atlas->Find(sprite->name)) error = "a second sprite of that name";
        if (!error.empty()) {
            // An entry that failed before its name was read is logged by its zero-based index,
            // such as "#2".
            std::string which = sprite->name.empty() ? "#" + std::to_string(i) : "'" + sprite->name + "'";
            Debug::LogError("Sprite atlas '" + atlas->m_Name + "', sprite " + which + ": " + error +
                            "; skipped");
            continue;
        }
        sprite->texture = atlas->m_Texture;
        atlas->m_Sprites.push_back(std::move(sprite));
    }
    return atlas;
}

// A linear scan; names are unique, so at most one sprite matches. The result shares ownership and
// holds the texture itself, so it may outlive the atlas.
std::shared_ptr<const Sprite> SpriteAtlas::Find(std::string_view spriteName) const {
    for (const auto& sprite : m_Sprites) {
        if (sprite->name == spriteName) return sprite;
    }
    return nullptr;
}

}  // namespace engine
