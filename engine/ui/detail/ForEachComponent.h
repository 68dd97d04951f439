#pragma once

#include "engine/scene/GameObject.h"

namespace engine::detail {

/// Calls `visit(T&)` for each component of type T on `object`, in order, without building a list
/// (layout passes run this for every node every frame). `visit` must not add or remove components.
template <typename T, typename Visit>
void ForEachComponent(const GameObject& object, Visit&& visit) {
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        if (auto* component = dynamic_cast<T*>(&object.ComponentAt(i))) visit(*component);
    }
}

/// The first enabled component of type T, or null.
template <typename T>
T* FirstEnabled(const GameObject& object) {
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        auto* component = dynamic_cast<T*>(&object.ComponentAt(i));
        if (component != nullptr && component->Enabled()) return component;
    }
    return nullptr;
}

}  // namespace engine::detail
