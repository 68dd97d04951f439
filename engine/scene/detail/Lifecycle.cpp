#include "engine/scene/detail/Lifecycle.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

namespace engine::detail {

void Lifecycle::Invoke(Component& component, Callback callback, const char* name) {
    // A faulty component must not end the frame for everyone else: log and carry on.
    try {
        (component.*callback)();
    } catch (const std::exception& error) {
        Debug::LogError(std::string(name) + " of a component on '" + component.Owner().Name() +
                        "' threw: " + error.what());
    } catch (...) {
        Debug::LogError(std::string(name) + " of a component on '" + component.Owner().Name() +
                        "' threw a non-standard exception");
    }
}

void Lifecycle::Sync(Component& component) {
    GameObject& owner = *component.m_Owner;
    auto destroying = [&] { return component.m_Destroying || owner.m_Destroying; };
    if (!component.m_Awoken && !destroying() && owner.m_ActiveInHierarchy) {
        component.m_Awoken = true;
        Invoke(component, &Component::Awake, "Awake");
    }
    bool live = component.m_Awoken && component.m_Enabled && owner.m_ActiveInHierarchy && !destroying();
    if (live && !component.m_Live) {
        component.m_Live = true;
        Invoke(component, &Component::OnEnable, "OnEnable");
    } else if (!live && component.m_Live) {
        component.m_Live = false;
        Invoke(component, &Component::OnDisable, "OnDisable");
    }
}

void Lifecycle::RecomputeActive(GameObject& object) {
    bool parentActive = object.m_Parent == nullptr || object.m_Parent->m_ActiveInHierarchy;
    object.m_ActiveInHierarchy = object.m_ActiveSelf && parentActive;
    for (auto& child : object.m_Children) RecomputeActive(*child);
}

void Lifecycle::Refresh(GameObject& object) {
    RecomputeActive(object);
    // Callbacks may restructure the tree; a snapshot of handles keeps the walk valid.
    std::vector<Handle<Component>> components;
    CollectComponents(object, components, false);
    for (const auto& handle : components) {
        if (auto* component = handle.Get()) Sync(*component);
    }
}

void Lifecycle::RunUpdate(Component& component) {
    if (!component.m_Live || component.IsMarkedForDestroy()) return;
    if (!component.m_Started) {
        component.m_Started = true;
        Invoke(component, &Component::Start, "Start");
        if (!component.m_Live || component.IsMarkedForDestroy()) return;
    }
    Invoke(component, &Component::Update, "Update");
}

void Lifecycle::Finish(Component& component) {
    if (component.m_Awoken && !component.m_DestroyCalled) {
        component.m_DestroyCalled = true;
        Invoke(component, &Component::OnDestroy, "OnDestroy");
    }
    // Before the memory goes: suspended coroutines of this component are destroyed, never resumed.
    component.m_Scope.Cancel();
}

void Lifecycle::TearDown(GameObject& root) {
    // Breadth first: every object comes after its parent.
    std::vector<GameObject*> objects{&root};
    for (std::size_t i = 0; i < objects.size(); ++i) {
        objects[i]->m_Destroying = true;
        for (auto& child : objects[i]->m_Children) objects.push_back(child.get());
    }
    // Nothing in a subtree being destroyed can be freed, reparented or extended meanwhile (SetParent,
    // Create and AddComponent refuse), so the raw list stays valid through the callbacks.
    for (auto* object : objects) {
        for (std::size_t i = 0; i < object->m_Components.size(); ++i) Sync(*object->m_Components[i]);
    }
    // Reversed, every child comes before its parent.
    for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
        for (std::size_t i = 0; i < (*it)->m_Components.size(); ++i) Finish(*(*it)->m_Components[i]);
    }
    for (auto* object : objects) {
        for (auto& component : object->m_Components) ReleaseSlot(component->m_Id);
        ReleaseSlot(object->m_Id);
    }
}

void Lifecycle::TearDown(Component& component) {
    component.m_Destroying = true;
    Sync(component);
    Finish(component);
    ReleaseSlot(component.m_Id);
}

void Lifecycle::CollectComponents(GameObject& root, std::vector<Handle<Component>>& out, bool activeOnly) {
    if (activeOnly && !root.m_ActiveInHierarchy) return;
    for (auto& component : root.m_Components) out.emplace_back(component.get());
    for (auto& child : root.m_Children) CollectComponents(*child, out, activeOnly);
}

}  // namespace engine::detail
