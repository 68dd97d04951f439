/*
 * Keeps a component type's fields as an ordered list of names and binders, and sets a field by
 * running its binder. Bind passes on the binder's text, where "" means success, so callers must
 * check the result.
 */
#include "engine/assets/ComponentType.h"

#include <algorithm>

namespace engine {

std::string ComponentTypeBase::Bind(Component& component, std::string_view field,
                                    const nlohmann::ordered_json& value, const FieldContext& context) const {
    // A linear scan, which lets the list keep registration order.
    auto found = std::find_if(m_Fields.begin(), m_Fields.end(),
                              [&](const auto& entry) { return entry.first == field; });
    if (found == m_Fields.end()) return "unknown field of " + m_Name;
    try {
        // The binder converts the JSON first and touches the component only if that succeeded.
        return found->second(component, value, context);
    } catch (const std::exception& error) {
        // A setter that throws is bad data for this one field, not a reason to drop the template.
        return std::string("setter failed: ") + error.what();
    }
}

bool ComponentTypeBase::HasField(std::string_view field) const {
    return std::any_of(m_Fields.begin(), m_Fields.end(),
                       [&](const auto& entry) { return entry.first == field; });
}

std::vector<std::string> ComponentTypeBase::FieldNames() const {
    std::vector<std::string> names;
    names.reserve(m_Fields.size());
    for (const auto& entry : m_Fields) names.push_back(entry.first);
    return names;
}

// Replacing happens in place: registering "color", "alpha" and then "color" again leaves the order
// "color", "alpha".
void ComponentTypeBase::AddField(std::string name, Binder binder) {
    for (auto& entry : m_Fields) {
        if (entry.first == name) {
            entry.second = std::move(binder);
            return;
        }
    }
    m_Fields.emplace_back(std::move(name), std::move(binder));
}

}  // namespace engine
