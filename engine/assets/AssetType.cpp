/*
 * Maps asset types to their catalogue names and back through one table, and decides which stored
 * types may be loaded as another.
 */
#include "engine/assets/AssetType.h"

#include <array>
#include <utility>

namespace engine {

namespace {
// Both lookups scan this table, so a type without a row would be named "unknown" and could not be
// parsed.
constexpr std::array<std::pair<AssetType, std::string_view>, 5> kNames = {{
    {AssetType::Texture, "texture"},
    {AssetType::Sprite, "sprite"},
    {AssetType::Json, "json"},
    {AssetType::Text, "text"},
    {AssetType::Template, "template"},
}};

bool IsPicture(AssetType type) {
    return type == AssetType::Texture || type == AssetType::Sprite;
}
}  // namespace

std::string_view AssetTypeName(AssetType type) {
    for (const auto& [value, name] : kNames) {
        if (value == type) return name;
    }
    return "unknown";
}

std::optional<AssetType> ParseAssetType(std::string_view name) {
    for (const auto& [value, text] : kNames) {
        if (text == name) return value;
    }
    return std::nullopt;
}

bool CanLoadAs(AssetType stored, AssetType wanted) {
    if (stored == wanted) return true;
    if (IsPicture(stored) && IsPicture(wanted)) return true;
    // This holds one way only: Json loads as Text, but Text does not load as Json.
    return wanted == AssetType::Text && (stored == AssetType::Json || stored == AssetType::Template);
}

}  // namespace engine
