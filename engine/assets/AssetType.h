#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Texture;
class ViewTemplate;
struct Sprite;

/// What a catalogue entry holds, as its "type" names it.
enum class AssetType : std::uint8_t { Texture, Sprite, Json, Text, Template };

/// "texture", "sprite", "json", "text", "template".
std::string_view AssetTypeName(AssetType type);
/// The type for its catalogue name; nothing for an unknown name.
std::optional<AssetType> ParseAssetType(std::string_view name);
/// Whether an entry stored as `stored` can be loaded as `wanted`: the same type, a picture as either
/// picture type, or a json or template entry as its text.
bool CanLoadAs(AssetType stored, AssetType wanted);

/// The C++ type each asset type loads as: Texture, Sprite, nlohmann::ordered_json, std::string, ViewTemplate.
template <typename T>
struct AssetTypeOf;
template <>
struct AssetTypeOf<Texture> {
    static constexpr AssetType value = AssetType::Texture;
};
template <>
struct AssetTypeOf<Sprite> {
    static constexpr AssetType value = AssetType::Sprite;
};
template <>
struct AssetTypeOf<nlohmann::ordered_json> {
    static constexpr AssetType value = AssetType::Json;
};
template <>
struct AssetTypeOf<std::string> {
    static constexpr AssetType value = AssetType::Text;
};
template <>
struct AssetTypeOf<ViewTemplate> {
    static constexpr AssetType value = AssetType::Template;
};

}  // namespace engine
