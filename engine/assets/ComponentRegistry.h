#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/assets/ComponentType.h"
#include "engine/core/Log.h"

namespace engine {

/// Component types by the names templates use. Registration is explicit, at start-up (no static-init
/// magic): `registry.Register<Image>("Image").Field("color", &Image::m_Color)`. Main thread only.
class ComponentRegistry {
public:
    /// The registry templates use by default; engine and game register into it at start-up.
    static ComponentRegistry& Global();

    /// Registers T under `typeName` and returns its field list to fill. Registering the same T under the
    /// same name again starts its field list afresh (so start-up registration may run twice); one name for
    /// two different classes is a programming error.
    template <typename T>
    ComponentType<T>& Register(std::string typeName) {
        static_assert(std::is_base_of_v<Component, T>, "only components can be registered");
        static_assert(std::is_default_constructible_v<T>, "templates add components without arguments");
        if (auto found = m_ByName.find(typeName); found != m_ByName.end()) {
            ComponentTypeBase& existing = *m_Types[found->second];
            ENGINE_ASSERT(m_TypeOf[found->second] == std::type_index(typeid(T)),
                          "a component type name was registered for two different classes");
            existing.ClearFields();
            return static_cast<ComponentType<T>&>(existing);
        }
        auto type = std::make_unique<ComponentType<T>>(typeName);
        ComponentType<T>& added = *type;
        Add(std::move(type), typeid(T));
        return added;
    }

    /// The type registered under `typeName`, or null.
    const ComponentTypeBase* Find(std::string_view typeName) const;
    /// The name T was registered under, or "" when it was not.
    std::string_view NameOf(const std::type_info& type) const;
    /// Registered names in registration order.
    std::vector<std::string> Names() const;

private:
    void Add(std::unique_ptr<ComponentTypeBase> type, const std::type_info& info);

    std::vector<std::unique_ptr<ComponentTypeBase>> m_Types;
    std::vector<std::type_index> m_TypeOf;
    std::unordered_map<std::string, std::size_t> m_ByName;
    std::unordered_map<std::type_index, std::size_t> m_ByType;
};

}  // namespace engine
