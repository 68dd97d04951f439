#include "engine/scene/Component.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/detail/Lifecycle.h"

namespace engine {

namespace {
// The object AddComponent is constructing a component for; main thread only.
GameObject* g_ConstructingOwner = nullptr;
}  // namespace

namespace detail {

ComponentConstruction::ComponentConstruction(GameObject& owner) : m_Previous(g_ConstructingOwner) {
    g_ConstructingOwner = &owner;
}

ComponentConstruction::~ComponentConstruction() {
    g_ConstructingOwner = m_Previous;
}

HandleId IdOf(const Component& component) {
    return component.m_Id;
}

}  // namespace detail

Component::Component() : m_Owner(g_ConstructingOwner) {
    ENGINE_ASSERT(m_Owner != nullptr,
                  "a Component is created with GameObject::AddComponent<T>(), never on its own");
    // One component per AddComponent: a component held by value inside another would trip the assert above.
    g_ConstructingOwner = nullptr;
    m_Id = detail::AllocateSlot(static_cast<Component*>(this));
}

Component::~Component() {
    detail::ReleaseSlot(m_Id);
}

RectTransform& Component::Transform() const {
    return m_Owner->Transform();
}

void Component::SetEnabled(bool enabled) {
    if (m_Enabled == enabled) return;
    m_Enabled = enabled;
    detail::Lifecycle::Sync(*this);
}

bool Component::IsMarkedForDestroy() const {
    return m_Marked || m_Owner->IsMarkedForDestroy();
}

}  // namespace engine
