#pragma once

#include <cstdint>

#include "engine/async/TaskScope.h"
#include "engine/scene/Handle.h"

namespace engine {

class GameObject;
class RectTransform;

namespace detail {
struct Lifecycle;
}

/// Base of everything attached to a GameObject; created only by GameObject::AddComponent, owned by its
/// object, destroyed with it or by Destroy(component) at the end of a frame.
///
/// Life cycle (all on the main thread):
///   Awake      — once, when the object is first active in the hierarchy (at once if it already is).
///   OnEnable   — each time it becomes enabled while its object is active in the hierarchy.
///   Start      — once, right before the first Update the component gets.
///   Update     — every frame's Update phase while enabled and active in the hierarchy.
///   OnDisable  — each time it stops being enabled and active (also before OnDestroy).
///   OnDestroy  — once, when destroyed, if Awake ran. Its scope is cancelled right after.
/// An exception escaping a callback is logged; the frame goes on.
class Component {
public:
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    /// The owning object. Also valid inside the derived constructor.
    GameObject& Owner() const { return *m_Owner; }
    /// The owning object's rectangle record.
    RectTransform& Transform() const;

    /// The component's own switch; it is live only while its object is also active in the hierarchy.
    bool Enabled() const { return m_Enabled; }
    /// Enabling or disabling runs OnEnable/OnDisable at once when the object is active in the hierarchy.
    void SetEnabled(bool enabled);
    /// Enabled, its object active in the hierarchy, and OnEnable has run.
    bool IsActiveAndEnabled() const { return m_Live; }
    /// True from Destroy(component) (or its object's) until it is gone.
    bool IsMarkedForDestroy() const;

    /// Tasks tied to this component: cancelled when it is destroyed, after OnDestroy and before its
    /// memory goes, so a coroutine never resumes into a destroyed component.
    TaskScope& Scope() { return m_Scope; }
    /// Starts `task` at once in Scope() (see Spawn). The way a component runs a coroutine member.
    template <typename T>
    void StartTask(Task<T> task) {
        Spawn(m_Scope, std::move(task));
    }

protected:
    /// Only through AddComponent, which tells it its owner.
    Component();

    /// The life-cycle callbacks (see the class comment); the engine calls them, never user code.

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend struct detail::Lifecycle;
    friend class GameObject;
    friend class SceneWorld;
    friend HandleId detail::IdOf(const Component& component);

    GameObject* m_Owner;
    HandleId m_Id;
    TaskScope m_Scope;
    bool m_Enabled = true;
    bool m_Awoken = false;
    bool m_Live = false;  // OnEnable delivered and no OnDisable since
    bool m_Started = false;
    bool m_Marked = false;
    bool m_Destroying = false;
    bool m_DestroyCalled = false;
};

namespace detail {
/// Tells the Component constructor which object it is being added to (see GameObject::AddComponent).
class ComponentConstruction {
public:
    explicit ComponentConstruction(GameObject& owner);
    ~ComponentConstruction();
    ComponentConstruction(const ComponentConstruction&) = delete;
    ComponentConstruction& operator=(const ComponentConstruction&) = delete;

private:
    GameObject* m_Previous;
};
}  // namespace detail

}  // namespace engine
