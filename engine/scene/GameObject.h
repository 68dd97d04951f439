#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/RectTransform.h"

namespace engine {

class Scene;
class SceneWorld;

/// Whether searches look into objects that are not active in the hierarchy.
enum class InactiveObjects : std::uint8_t { Skip, Include };

/// A scene object: a name, an active flag, a RectTransform record, components and children. Owned by
/// exactly one place — its parent's child list or its scene's root list — never shared. Created with
/// Create(); ended with Destroy(object), which takes effect in the frame's Destroy phase. Main thread only.
class GameObject {
public:
    using ObjectList = std::vector<std::unique_ptr<GameObject>>;

    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    /// Creates an object under `parent`, or as a root of the scene being built (else the active scene).
    /// The reference is valid until the object's destruction; keep a Handle beyond the current call.
    static GameObject& Create(std::string name = "GameObject", GameObject* parent = nullptr);
    /// Create(name, this).
    GameObject& CreateChild(std::string name) { return Create(std::move(name), this); }
    /// The object at "root/child/grandchild" over the roots of every loaded scene and the survivors.
    static GameObject* Find(std::string_view path, InactiveObjects inactive = InactiveObjects::Skip);

    /// Used by paths and logs; need not be unique (paths take the first match).
    const std::string& Name() const { return m_Name; }
    void SetName(std::string name) { m_Name = std::move(name); }

    /// Activating runs Awake/OnEnable, deactivating OnDisable, over the subtree that changes, parent first.
    void SetActive(bool active);
    /// The object's own flag; ActiveInHierarchy also needs every ancestor active.
    bool ActiveSelf() const { return m_ActiveSelf; }
    bool ActiveInHierarchy() const { return m_ActiveInHierarchy; }
    /// This object or an ancestor is marked for destruction (it gets no further Update).
    bool IsMarkedForDestroy() const;

    /// Null for a root.
    GameObject* Parent() const { return m_Parent; }
    /// Moves the object (with its subtree) to the end of `parent`'s children, or to the roots of its scene
    /// when null. Moving under itself or a descendant, or into or out of a subtree being destroyed, is
    /// refused with an error log.
    void SetParent(GameObject* parent);
    /// Children in sibling order; Child throws std::out_of_range past the end.
    std::size_t ChildCount() const { return m_Children.size(); }
    GameObject& Child(std::size_t index) const { return *m_Children.at(index); }
    /// The descendant at "a/b/c" below this object (inactive ones included), or null.
    GameObject* FindChild(std::string_view path) const;

    /// Position among the siblings (roots of a scene count as siblings); later siblings draw on top.
    int GetSiblingIndex() const;
    /// Moves among the siblings; the index is clamped to the valid range.
    void SetSiblingIndex(int index);
    /// Drawn below its siblings, or ("bring to front") above them.
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    /// The scene that owns this object's root.
    Scene& GetScene() const;

    /// The rectangle record: anchors and offsets only, the layout derives rectangles from them.
    RectTransform& Transform() { return m_Transform; }
    const RectTransform& Transform() const { return m_Transform; }

    /// Adds a T built from `args`. Its Awake and OnEnable run before this returns when the object is active
    /// in the hierarchy; Start comes before its first Update. Asserts when the object is being destroyed.
    template <typename T, typename... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
        std::unique_ptr<T> component;
        {
            detail::ComponentConstruction construction(*this);
            component = std::make_unique<T>(std::forward<Args>(args)...);
        }
        T& added = *component;
        AttachComponent(std::move(component));
        return added;
    }

    /// The first component of type T on this object, or null.
    template <typename T>
    T* GetComponent() const {
        for (const auto& component : m_Components) {
            if (auto* match = dynamic_cast<T*>(component.get())) return match;
        }
        return nullptr;
    }
    /// Every component of type T on this object, in the order they were added.
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& component : m_Components) {
            if (auto* match = dynamic_cast<T*>(component.get())) found.push_back(match);
        }
        return found;
    }
    /// Depth first from this object; inactive objects (and their subtrees) are skipped unless included.
    template <typename T>
    T* GetComponentInChildren(InactiveObjects inactive = InactiveObjects::Skip) const {
        if (inactive == InactiveObjects::Skip && !m_ActiveInHierarchy) return nullptr;
        if (auto* match = GetComponent<T>()) return match;
        for (const auto& child : m_Children) {
            if (auto* match = child->GetComponentInChildren<T>(inactive)) return match;
        }
        return nullptr;
    }
    /// Every T in this subtree, depth first, with the same rule for inactive objects.
    template <typename T>
    std::vector<T*> GetComponentsInChildren(InactiveObjects inactive = InactiveObjects::Skip) const {
        std::vector<T*> found;
        CollectInChildren(found, inactive);
        return found;
    }
    /// This object first, then each ancestor up to the root.
    template <typename T>
    T* GetComponentInParent() const {
        for (const GameObject* object = this; object != nullptr; object = object->m_Parent) {
            if (auto* match = object->GetComponent<T>()) return match;
        }
        return nullptr;
    }
    /// Components in the order they were added; ComponentAt throws std::out_of_range past the end.
    std::size_t ComponentCount() const { return m_Components.size(); }
    Component& ComponentAt(std::size_t index) const { return *m_Components.at(index); }

private:
    friend class SceneWorld;
    friend struct detail::Lifecycle;
    friend HandleId detail::IdOf(const GameObject& object);

    explicit GameObject(std::string name);
    ObjectList& Siblings() const;
    void AttachComponent(std::unique_ptr<Component> component);
    bool IsAncestorOf(const GameObject& other) const;
    template <typename T>
    void CollectInChildren(std::vector<T*>& found, InactiveObjects inactive) const {
        if (inactive == InactiveObjects::Skip && !m_ActiveInHierarchy) return;
        for (const auto& component : m_Components) {
            if (auto* match = dynamic_cast<T*>(component.get())) found.push_back(match);
        }
        for (const auto& child : m_Children) child->CollectInChildren(found, inactive);
    }

    std::string m_Name;
    HandleId m_Id;
    GameObject* m_Parent = nullptr;
    Scene* m_Scene = nullptr;  // set on roots only; children ask their root
    ObjectList m_Children;
    std::vector<std::unique_ptr<Component>> m_Components;
    RectTransform m_Transform;
    bool m_ActiveSelf = true;
    bool m_ActiveInHierarchy = true;
    bool m_Marked = false;
    bool m_Destroying = false;
};

}  // namespace engine
