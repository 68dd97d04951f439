#pragma once

#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

/// Delivering typed events to handler components: to one object, or bubbling from an object to its
/// parents until one accepts. Main thread only.
namespace EventDispatch {

/// The live components of `object` implementing H, as handles (a handler may change the object).
template <typename H>
std::vector<Handle<Component>> HandlersOn(const GameObject& object) {
    std::vector<Handle<Component>> found;
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        Component& component = object.ComponentAt(i);
        if (component.IsActiveAndEnabled() && dynamic_cast<H*>(&component) != nullptr)
            found.emplace_back(component);
    }
    return found;
}

/// The first object from `start` up through its parents with a live H, without calling it.
template <typename H>
GameObject* FindInHierarchy(GameObject* start) {
    for (GameObject* object = start; object != nullptr; object = object->Parent()) {
        if (!HandlersOn<H>(*object).empty()) return object;
    }
    return nullptr;
}

/// Calls every live H on `object` with the event (localPosition set for it); true if any accepted.
template <typename H, typename Call>
bool Execute(GameObject& object, PointerEventData& data, Call call) {
    bool accepted = false;
    for (const Handle<Component>& handle : HandlersOn<H>(object)) {
        Component* component = handle.Get();
        if (component == nullptr || !component->IsActiveAndEnabled()) continue;
        if (auto local = RectTransformUtility::ScreenPointToLocalPointInRectangle(object, data.position)) {
            data.localPosition = *local;
        }
        data.Accept();
        call(*dynamic_cast<H*>(component), data);
        accepted = accepted || data.IsAccepted();
    }
    return accepted;
}

/// Bubbles from `start` to its parents: the first object on which a handler accepts ends the walk and
/// is returned; null when nobody took the event.
template <typename H, typename Call>
GameObject* ExecuteHierarchy(GameObject* start, PointerEventData& data, Call call) {
    for (GameObject* object = start; object != nullptr; object = object->Parent()) {
        Handle<GameObject> self(object);
        if (Execute<H>(*object, data, call)) return self.Get();
        if (!self.IsAlive()) return nullptr;
    }
    return nullptr;
}

}  // namespace EventDispatch

}  // namespace engine
