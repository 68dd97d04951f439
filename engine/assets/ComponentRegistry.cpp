/*
 * Keeps component types in registration order and finds them by name or by C++ class. Both maps
 * hold indices into m_Types, which stay right because types are only appended. Each type is held
 * by pointer, so references to it survive growth of the vector.
 */
#include "engine/assets/ComponentRegistry.h"

namespace engine {

ComponentRegistry& ComponentRegistry::Global() {
    static ComponentRegistry registry;
    return registry;
}

const ComponentTypeBase* ComponentRegistry::Find(std::string_view typeName) const {
    auto found = m_ByName.find(std::string(typeName));
    return found == m_ByName.end() ? nullptr : m_Types[found->second].get();
}

// The view points into the registered type's own name and is not a copy.
std::string_view ComponentRegistry::NameOf(const std::type_info& type) const {
    auto found = m_ByType.find(std::type_index(type));
    return found == m_ByType.end() ? std::string_view{} : std::string_view(m_Types[found->second]->Name());
}

std::vector<std::string> ComponentRegistry::Names() const {
    std::vector<std::string> names;
    names.reserve(m_Types.size());
    for (const auto& type : m_Types) names.push_back(type->Name());
    return names;
}

void ComponentRegistry::Add(std::unique_ptr<ComponentTypeBase> type, const std::type_info& info) {
    // The slot the type will take once it is pushed below; m_TypeOf must grow in step, as Register
    // reads it by the same index.
    std::size_t index = m_Types.size();
    m_ByName.emplace(type->Name(), index);
    // A class registered under two names keeps its first name for error texts.
    m_ByType.emplace(std::type_index(info), index);
    m_TypeOf.emplace_back(info);
    m_Types.push_back(std::move(type));
}

}  // namespace engine
