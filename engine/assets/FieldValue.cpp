/*
 * Converts JSON values from templates into C++ field values, one Read for each supported type.
 * Each Read checks the JSON, writes `out` only on success and returns "" or an error text, which
 * the binders in ComponentType.h hand on to Bind. Plain values need only the JSON, while sprites,
 * textures and nodes are looked up through the FieldContext. The detail helpers supply wording and
 * node lookup that several conversions can share.
 */
#include "engine/assets/FieldValue.h"

#include <cmath>
#include <limits>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/TypeName.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace engine {

namespace detail {

std::string DescribeJson(const FieldJson& json) {
    switch (json.type()) {
        case FieldJson::value_t::null:
            return "null";
        case FieldJson::value_t::boolean:
            return "a boolean";
        case FieldJson::value_t::number_integer:
        case FieldJson::value_t::number_unsigned:
        case FieldJson::value_t::number_float:
            // dump() gives the JSON spelling, so numbers appear as written out by the library and
            // strings keep their quotes and escapes.
            return "the number " + json.dump();
        case FieldJson::value_t::string:
            return "the string " + json.dump();
        case FieldJson::value_t::array:
            return "an array";
        case FieldJson::value_t::object:
            return "an object";
        // Takes the remaining kinds, binary and discarded values, which JSON text itself cannot
        // express.
        default:
            return "an unusable value";
    }
}

// JSON null is a valid "no node" and succeeds with a null `node`. A path that matches nothing also
// leaves `node` null, so callers must judge by the returned text and not by the pointer.
std::string ReadNodePath(const FieldJson& json, const FieldContext& context, GameObject*& node) {
    if (json.is_null()) {
        node = nullptr;
        return {};
    }
    if (!json.is_string()) return "expects a node path, got " + DescribeJson(json);
    const auto& path = json.get_ref<const std::string&>();
    node = context.FindNode(path);
    if (node == nullptr) return "no node at path '" + path + "'";
    return {};
}

// Prefers the name templates use, taken from the context's registry, and falls back to the C++
// class name for a class that was never registered there.
std::string ComponentTypeText(const std::type_info& type, const FieldContext& context) {
    std::string_view registered = context.Registry().NameOf(type);
    if (!registered.empty()) return "component '" + std::string(registered) + "'";
    return "component of class " + DemangledName(type);
}

}  // namespace detail

// Defined here because FieldContext.h only forward-declares ComponentRegistry, and calling
// Global() needs the full class.
const ComponentRegistry& FieldContext::Registry() const {
    return ComponentRegistry::Global();
}

using detail::DescribeJson;
using detail::FieldJson;

std::string FieldValue<bool>::Read(const FieldJson& json, const FieldContext&, bool& out) {
    if (!json.is_boolean()) return "expects true or false, got " + DescribeJson(json);
    out = json.get<bool>();
    return {};
}

std::string FieldValue<int>::Read(const FieldJson& json, const FieldContext&, int& out) {
    // Must be tested before is_number_integer, which is also true for unsigned values. Read as
    // int64, 18446744073709551615 would turn into -1 and pass the range check.
    if (json.is_number_unsigned()) {
        auto value = json.get<std::uint64_t>();
        if (value > static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
            return "integer out of range";
        out = static_cast<int>(value);
        return {};
    }
    if (json.is_number_integer()) {
        auto value = json.get<std::int64_t>();
        // Both ends are allowed: -2147483648 is accepted and -2147483649 is refused.
        if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
            return "integer out of range";
        }
        out = static_cast<int>(value);
        return {};
    }
    // Floating-point JSON ends up here even when it is whole, so 3.0 is refused where 3 is
    // accepted.
    return "expects an integer, got " + DescribeJson(json);
}

std::string FieldValue<float>::Read(const FieldJson& json, const FieldContext&, float& out) {
    // Integers are accepted too, so 1 and 1.0 both work.
    if (!json.is_number()) return "expects a number, got " + DescribeJson(json);
    auto value = json.get<double>();
    // Checked while still a double, because converting a value beyond float's range is undefined.
    // For example, 1e39 is refused, as the largest float is about 3.4e38.
    if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max())
        return "number out of range";
    out = static_cast<float>(value);
    return {};
}

std::string FieldValue<std::string>::Read(const FieldJson& json, const FieldContext&, std::string& out) {
    if (!json.is_string()) return "expects a string, got " + DescribeJson(json);
    out = json.get<std::string>();
    return {};
}

std::string FieldValue<Vector2>::Read(const FieldJson& json, const FieldContext& context, Vector2& out) {
    const FieldJson* x = nullptr;
    const FieldJson* y = nullptr;
    if (json.is_array() && json.size() == 2) {
        x = &json[0];
        y = &json[1];
    } else if (json.is_object() && json.size() == 2 && json.contains("x") && json.contains("y")) {
        x = &json["x"];
        y = &json["y"];
    } else {
        return "expects [x, y], got " + DescribeJson(json);
    }
    // Filled locally so that a good x followed by a bad y leaves `out` untouched. For [1, true]
    // the caller gets "[x, y]: expects a number, got a boolean".
    Vector2 value;
    std::string error = FieldValue<float>::Read(*x, context, value.x);
    if (error.empty()) error = FieldValue<float>::Read(*y, context, value.y);
    if (!error.empty()) return "[x, y]: " + error;
    out = value;
    return {};
}

std::string FieldValue<Color>::Read(const FieldJson& json, const FieldContext&, Color& out) {
    std::optional<Color> color;
    // A non-string leaves `color` without a value, so it shares the error below with text that
    // FromHex does not accept.
    if (json.is_string()) color = Color::FromHex(json.get_ref<const std::string&>());
    if (!color) return "expects a colour \"#RRGGBB\" or \"#RRGGBBAA\", got " + DescribeJson(json);
    out = *color;
    return {};
}

std::string FieldValue<std::shared_ptr<const Sprite>>::Read(const FieldJson& json,
                                                            const FieldContext& context,
                                                            std::shared_ptr<const Sprite>& out) {
    // Null clears the sprite on purpose, whereas a path that finds nothing is an error and keeps
    // the old value.
    if (json.is_null()) {
        out = nullptr;
        return {};
    }
    if (!json.is_string()) return "expects a sprite path, got " + DescribeJson(json);
    auto sprite = context.LoadSprite(json.get_ref<const std::string&>());
    if (!sprite) return "no sprite at '" + json.get<std::string>() + "'";
    out = std::move(sprite);
    return {};
}

std::string FieldValue<std::shared_ptr<const Texture>>::Read(const FieldJson& json,
                                                             const FieldContext& context,
                                                             std::shared_ptr<const Texture>& out) {
    // Follows the same rule as sprites: null clears, a failed lookup reports.
    if (json.is_null()) {
        out = nullptr;
        return {};
    }
    if (!json.is_string()) return "expects a texture path, got " + DescribeJson(json);
    auto texture = context.LoadTexture(json.get_ref<const std::string&>());
    if (!texture) return "no texture at '" + json.get<std::string>() + "'";
    out = std::move(texture);
    return {};
}

std::string FieldValue<Handle<GameObject>>::Read(const FieldJson& json, const FieldContext& context,
                                                 Handle<GameObject>& out) {
    GameObject* node = nullptr;
    std::string error = detail::ReadNodePath(json, context, node);
    // Null JSON gives a handle made from a null pointer; after an error the old handle stays.
    if (error.empty()) out = Handle<GameObject>(node);
    return error;
}

std::string FieldValue<nlohmann::ordered_json>::Read(const FieldJson& json, const FieldContext&,
                                                     nlohmann::ordered_json& out) {
    // Takes a copy of any JSON, null included, and never reports an error, so checking the shape
    // is left to the setter that receives it.
    out = json;
    return {};
}

}  // namespace engine
