#pragma once

#include <vector>

#include "engine/scene/Handle.h"

namespace engine {
class Component;
class GameObject;
}  // namespace engine

namespace engine::detail {

/// Delivers the component callbacks. Every entry point derives what is due from the current flags and
/// sets the flag before calling, so a callback that activates, deactivates or disables things again is
/// handled by the nested call and the outer one finds nothing left to do.
struct Lifecycle {
    /// Runs whatever Awake, OnEnable or OnDisable the component's state now calls for.
    static void Sync(Component& component);
    /// Recomputes ActiveInHierarchy for `object` and its subtree (no callbacks).
    static void RecomputeActive(GameObject& object);
    /// RecomputeActive, then Sync for every component of the subtree, parent first.
    static void Refresh(GameObject& object);
    /// Start when it has not run yet, then Update; nothing for components that are not live or are marked.
    static void RunUpdate(Component& component);

    /// Destruction callbacks of a subtree: OnDisable parent first, then OnDestroy children first, each
    /// followed by cancelling that component's scope; then every handle of the subtree stops resolving.
    /// The memory is still there afterwards; the caller frees it.
    static void TearDown(GameObject& object);
    static void TearDown(Component& component);

    /// Handles of the components of `root`'s subtree, parent first; `activeOnly` skips inactive subtrees.
    static void CollectComponents(GameObject& root, std::vector<Handle<Component>>& out, bool activeOnly);

private:
    using Callback = void (Component::*)();
    static void Invoke(Component& component, Callback callback, const char* name);
    static void Finish(Component& component);
};

}  // namespace engine::detail
