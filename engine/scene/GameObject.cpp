/*
 * Keeps the object tree consistent while objects are switched, moved, reordered and searched.
 * Siblings picks the list that owns an object, and the moving and ordering code works through it.
 * Only a root stores its scene, so GetScene climbs the parent links to reach it. Changes of
 * activity or parent update the links and flags first and then hand over to Lifecycle, which
 * brings the callbacks in line.
 */
#include "engine/scene/GameObject.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneWorld.h"
#include "engine/scene/detail/Lifecycle.h"

namespace engine {

namespace detail {
HandleId IdOf(const GameObject& object) {
    return object.m_Id;
}
}  // namespace detail

GameObject::GameObject(std::string name) : m_Name(std::move(name)), m_Id(detail::AllocateSlot(this)) {}

// The body runs before the members are destroyed, so this slot is released ahead of those of the
// object's components and children.
GameObject::~GameObject() {
    detail::ReleaseSlot(m_Id);
}

GameObject& GameObject::Create(std::string name, GameObject* parent) {
    return SceneWorld::Get().CreateObject(std::move(name), parent);
}

void GameObject::SetActive(bool active) {
    if (m_ActiveSelf == active) return;
    m_ActiveSelf = active;
    detail::Lifecycle::Refresh(*this);
}

bool GameObject::IsMarkedForDestroy() const {
    for (const GameObject* object = this; object != nullptr; object = object->m_Parent) {
        if (object->m_Marked || object->m_Destroying) return true;
    }
    return false;
}

GameObject::ObjectList& GameObject::Siblings() const {
    return m_Parent ? m_Parent->m_Children : m_Scene->m_Roots;
}

// Counts an object as its own ancestor, so SetParent refuses moving under itself with the same
// test.
bool GameObject::IsAncestorOf(const GameObject& other) const {
    for (const GameObject* object = &other; object != nullptr; object = object->m_Parent) {
        if (object == this) return true;
    }
    return false;
}

void GameObject::SetParent(GameObject* parent) {
    if (parent == m_Parent) return;
    if (parent != nullptr && IsAncestorOf(*parent)) {
        Debug::LogError("SetParent: '" + m_Name + "' cannot move under itself or its own descendant '" +
                        parent->m_Name + "'");
        return;
    }
    if (m_Destroying || (parent != nullptr && parent->m_Destroying)) {
        Debug::LogError("SetParent: '" + m_Name + "' cannot move into or out of a subtree being destroyed");
        return;
    }
    // Read before the links change, because a child finds its scene only through its current root.
    Scene& scene = GetScene();
    auto& from = Siblings();
    auto it =
        std::find_if(from.begin(), from.end(), [this](const auto& owned) { return owned.get() == this; });
    // Ownership leaves the list first, so the erase removes an empty pointer instead of deleting
    // this object.
    std::unique_ptr<GameObject> self = std::move(*it);
    from.erase(it);
    // Both links must be set before Siblings is called again, since it now has to return the new
    // list.
    m_Parent = parent;
    m_Scene = parent == nullptr ? &scene : nullptr;
    Siblings().push_back(std::move(self));
    m_Transform.MarkChanged();
    detail::Lifecycle::Refresh(*this);
}

// Takes the first child matching each name and does not back up: with two children "a", "a/b"
// looks only in the first. An empty segment, as in "a//b" or "a/", gives null.
GameObject* GameObject::FindChild(std::string_view path) const {
    const GameObject* current = this;
    while (current != nullptr) {
        auto slash = path.find('/');
        auto name = path.substr(0, slash);
        if (name.empty()) return nullptr;
        const GameObject* next = nullptr;
        for (const auto& child : current->m_Children) {
            if (child->m_Name == name) {
                next = child.get();
                break;
            }
        }
        if (slash == std::string_view::npos) return const_cast<GameObject*>(next);
        current = next;
        path.remove_prefix(slash + 1);
    }
    return nullptr;
}

GameObject* GameObject::Find(std::string_view path, InactiveObjects inactive) {
    auto slash = path.find('/');
    auto rootName = path.substr(0, slash);
    GameObject* found = nullptr;
    // Unlike FindChild, this goes on to the next root of the same name when the path fails or its
    // object is skipped as inactive. After a hit the remaining roots return at once.
    SceneWorld::Get().ForEachRoot([&](GameObject& root) {
        if (found != nullptr || root.m_Name != rootName) return;
        GameObject* candidate =
            slash == std::string_view::npos ? &root : root.FindChild(path.substr(slash + 1));
        if (candidate != nullptr &&
            (inactive == InactiveObjects::Include || candidate->m_ActiveInHierarchy)) {
            found = candidate;
        }
    });
    return found;
}

int GameObject::GetSiblingIndex() const {
    const auto& siblings = Siblings();
    auto it = std::find_if(siblings.begin(), siblings.end(),
                           [this](const auto& owned) { return owned.get() == this; });
    return static_cast<int>(it - siblings.begin());
}

void GameObject::SetSiblingIndex(int index) {
    auto& siblings = Siblings();
    int from = GetSiblingIndex();
    int to = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
    if (from == to) return;
    // Rotating shifts only the objects between the two positions and keeps their order. In A B C
    // D, moving 0 to 2 gives B C A D, and moving 3 to 1 gives A D B C.
    if (from < to)
        std::rotate(siblings.begin() + from, siblings.begin() + from + 1, siblings.begin() + to + 1);
    else
        std::rotate(siblings.begin() + to, siblings.begin() + from, siblings.begin() + from + 1);
    m_Transform.MarkChanged();
}

void GameObject::SetAsLastSibling() {
    SetSiblingIndex(static_cast<int>(Siblings().size()) - 1);
}

Scene& GameObject::GetScene() const {
    const GameObject* root = this;
    while (root->m_Parent != nullptr) root = root->m_Parent;
    return *root->m_Scene;
}

void GameObject::AttachComponent(std::unique_ptr<Component> component) {
    ENGINE_ASSERT(!m_Destroying, "AddComponent on an object that is being destroyed");
    Component& added = *component;
    // Stored before Sync, which may run Awake at once, so the callback can already find the
    // component on its object.
    m_Components.push_back(std::move(component));
    detail::Lifecycle::Sync(added);
}

}  // namespace engine
