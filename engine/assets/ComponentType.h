#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/assets/FieldValue.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine {

/// One registered component type: how to add it to an object and its settable fields, an explicit list
/// of (name, member or setter) pairs in registration order. Main thread only.
class ComponentTypeBase {
public:
    virtual ~ComponentTypeBase() = default;
    ComponentTypeBase(const ComponentTypeBase&) = delete;
    ComponentTypeBase& operator=(const ComponentTypeBase&) = delete;

    /// The name templates use in "type".
    const std::string& Name() const { return m_Name; }
    /// Adds a default-constructed instance; its Awake runs at once when `object` is active in the hierarchy.
    virtual Component& AddTo(GameObject& object) const = 0;
    /// Sets `field` of `component` (which must be of this type) from `value`. Returns "" on success, else
    /// why not (unknown field, wrong type, broken reference); the component is then left unchanged.
    std::string Bind(Component& component, std::string_view field, const nlohmann::ordered_json& value,
                     const FieldContext& context) const;
    /// Whether a field of that name is registered.
    bool HasField(std::string_view field) const;
    /// Field names in registration order, for tools and error texts.
    std::vector<std::string> FieldNames() const;

protected:
    using Binder = std::function<std::string(Component&, const nlohmann::ordered_json&, const FieldContext&)>;

    explicit ComponentTypeBase(std::string name) : m_Name(std::move(name)) {}
    /// A second field of the same name replaces the first.
    void AddField(std::string name, Binder binder);
    void ClearFields() { m_Fields.clear(); }

private:
    friend class ComponentRegistry;

    std::string m_Name;
    std::vector<std::pair<std::string, Binder>> m_Fields;
};

/// The registration of component class T; built by ComponentRegistry::Register<T>, then
/// `.Field("color", &T::m_Color).Field<float>("alpha", [](T& t, const float& a) { t.SetAlpha(a); })`.
template <typename T>
class ComponentType final : public ComponentTypeBase {
public:
    explicit ComponentType(std::string name) : ComponentTypeBase(std::move(name)) {}

    /// A public data member of T (or of a base of T), assigned directly.
    template <typename V, typename Owner>
    requires std::is_base_of_v<Owner, T> ComponentType& Field(std::string name, V Owner::*member) {
        AddField(std::move(name), [member](Component& component, const nlohmann::ordered_json& json,
                                           const FieldContext& context) {
            V value{};
            std::string error = FieldValue<V>::Read(json, context, value);
            if (error.empty()) static_cast<T&>(component).*member = std::move(value);
            return error;
        });
        return *this;
    }

    /// A setter member function of T (or of a base of T), such as `&Graphic::SetColor`, taking the value by
    /// value or by const reference. Overloaded setters need the std::function form below.
    template <typename Arg, typename Owner>
    requires std::is_base_of_v<Owner, T> ComponentType& Field(std::string name, void (Owner::*setter)(Arg)) {
        using V = std::remove_cvref_t<Arg>;
        AddField(std::move(name), [setter](Component& component, const nlohmann::ordered_json& json,
                                           const FieldContext& context) {
            V value{};
            std::string error = FieldValue<V>::Read(json, context, value);
            if (error.empty()) (static_cast<T&>(component).*setter)(std::move(value));
            return error;
        });
        return *this;
    }

    /// A setter, for fields that are private or that need more than an assignment.
    template <typename V>
    ComponentType& Field(std::string name, std::function<void(T&, const V&)> setter) {
        AddField(std::move(name),
                 [setter = std::move(setter)](Component& component, const nlohmann::ordered_json& json,
                                              const FieldContext& context) {
                     V value{};
                     std::string error = FieldValue<V>::Read(json, context, value);
                     if (error.empty()) setter(static_cast<T&>(component), value);
                     return error;
                 });
        return *this;
    }

    Component& AddTo(GameObject& object) const override { return object.AddComponent<T>(); }
};

}  // namespace engine
