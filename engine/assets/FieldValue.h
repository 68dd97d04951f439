#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/assets/FieldContext.h"
#include "engine/render/Color.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Vector2.h"

namespace engine {

/// Converts a template's JSON value into a field of type V. Each Read returns "" on success, or what it
/// expected and what it got; on failure `out` is left as it was. Supported: bool, int, float, std::string,
/// Vector2 ([x, y] or {"x","y"}), Color ("#RRGGBB" / "#RRGGBBAA"), sprite and texture by resource path,
/// Handle<GameObject> and Handle<component> by path from the template root, enums (as integers),
/// nlohmann::ordered_json (the raw value, for records the owner maps itself), and std::vector of these.
template <typename V>
struct FieldValue {
    static_assert(sizeof(V) == 0, "this field type cannot be set from a template (see FieldValue.h)");
};

namespace detail {
using FieldJson = nlohmann::ordered_json;
/// "a number", "a string", ... for error texts.
std::string DescribeJson(const FieldJson& json);
/// The node at `json` (a path string; null means no node), or an error text.
std::string ReadNodePath(const FieldJson& json, const FieldContext& context, GameObject*& node);
/// "component 'Name'" when registered in the context's registry, else the C++ class name, for error texts.
std::string ComponentTypeText(const std::type_info& type, const FieldContext& context);
}  // namespace detail

template <>
struct FieldValue<bool> {
    static std::string Read(const detail::FieldJson& json, const FieldContext& context, bool& out);
};

template <>
struct FieldValue<int> {
    static std::string Read(const detail::FieldJson& json, const FieldContext& context, int& out);
};

template <>
struct FieldValue<float> {
    static std::string Read(const detail::FieldJson& json, const FieldContext& context, float& out);
};

template <>
struct FieldValue<std::string> {
    static std::string Read(const detail::FieldJson& json, const FieldContext& context, std::string& out);
};

template <>
struct FieldValue<Vector2> {
    static std::string Read(const detail::FieldJson& json, const FieldContext& context, Vector2& out);
};

template <>
struct FieldValue<Color> {
    static std::string Read(const detail::FieldJson& json, const FieldContext& context, Color& out);
};

template <>
struct FieldValue<std::shared_ptr<const Sprite>> {
    static std::string Read(const detail::FieldJson& json, const FieldContext& context,
                            std::shared_ptr<const Sprite>& out);
};

template <>
struct FieldValue<std::shared_ptr<const Texture>> {
    static std::string Read(const detail::FieldJson& json, const FieldContext& context,
                            std::shared_ptr<const Texture>& out);
};

template <>
struct FieldValue<Handle<GameObject>> {
    static std::string Read(const detail::FieldJson& json, const FieldContext& context,
                            Handle<GameObject>& out);
};

template <>
struct FieldValue<nlohmann::ordered_json> {
    static std::string Read(const detail::FieldJson& json, const FieldContext& context,
                            nlohmann::ordered_json& out);
};

/// Enums come as their integer value; no range check beyond int, the owner validates in Awake.
template <typename V>
requires std::is_enum_v<V>
struct FieldValue<V> {
    static std::string Read(const detail::FieldJson& json, const FieldContext& context, V& out) {
        int raw = 0;
        std::string error = FieldValue<int>::Read(json, context, raw);
        if (error.empty()) out = static_cast<V>(raw);
        return error;
    }
};

/// A component reference: the path of a node, whose first component of type C is taken.
template <typename C>
struct FieldValue<Handle<C>> {
    static std::string Read(const detail::FieldJson& json, const FieldContext& context, Handle<C>& out) {
        GameObject* node = nullptr;
        std::string error = detail::ReadNodePath(json, context, node);
        if (!error.empty()) return error;
        if (node == nullptr) {
            out = {};
            return {};
        }
        C* component = node->GetComponent<C>();
        if (component == nullptr) {
            return "node '" + json.get<std::string>() + "' has no " +
                   detail::ComponentTypeText(typeid(C), context);
        }
        out = Handle<C>(component);
        return {};
    }
};

/// A JSON array, element by element; one bad element fails the whole field.
template <typename V>
struct FieldValue<std::vector<V>> {
    static std::string Read(const detail::FieldJson& json, const FieldContext& context, std::vector<V>& out) {
        if (!json.is_array()) return "expects an array, got " + detail::DescribeJson(json);
        std::vector<V> values;
        values.reserve(json.size());
        for (std::size_t i = 0; i < json.size(); ++i) {
            V value{};
            std::string error = FieldValue<V>::Read(json[i], context, value);
            if (!error.empty()) return "element " + std::to_string(i) + ": " + error;
            values.push_back(std::move(value));
        }
        out = std::move(values);
        return {};
    }
};

}  // namespace engine
