/*
 * Carries scene objects from creation to deferred destruction. MarkForDestroy only queues a
 * handle; the Destroy phase later drains the queue through DestroyNow, which runs the teardown
 * callbacks first and frees the memory second. Ownership sits in unique_ptr lists held by scenes,
 * parents and objects, so moving or freeing something means finding its entry there. The update
 * list and the destroy queue hold handles, so a target that died in the meantime resolves to null
 * and is skipped.
 */
#include "engine/scene/SceneWorld.h"

#include <algorithm>

#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/scene/detail/Lifecycle.h"

namespace engine {

namespace {
SceneWorld* g_CurrentWorld = nullptr;
}  // namespace

SceneWorld::SceneWorld(FrameLoop& loop) : m_Loop(loop), m_Survivors(new Scene("DontDestroyOnLoad", true)) {
    ENGINE_ASSERT(g_CurrentWorld == nullptr, "only one SceneWorld may exist at a time");
    g_CurrentWorld = this;
    // Objects made before any load live in an unnamed scene that the first Single load replaces.
    m_Scenes.emplace_back(new Scene("", false));
    // The raw pointer stays valid while m_Scenes grows, because the vector moves the unique_ptr
    // and not the Scene.
    m_Active = m_Scenes.back().get();
    m_UpdatePhaseId = loop.AddPhaseCallback(FramePhase::Update, [this] { RunUpdatePhase(); });
    m_DestroyPhaseId = loop.AddPhaseCallback(FramePhase::Destroy, [this] { RunDestroyPhase(); });
}

SceneWorld::~SceneWorld() {
    ENGINE_ASSERT(FrameLoop::Current() == &m_Loop, "destroy the SceneWorld before its FrameLoop");
    // Both callbacks capture this, so they must leave the loop before the world's members go.
    m_Loop.RemovePhaseCallback(m_UpdatePhaseId);
    m_Loop.RemovePhaseCallback(m_DestroyPhaseId);
    EmptyScene(*m_Survivors);
    EmptyLoadedScenes();
    // Second pass: an OnDestroy in the loaded scenes can still move or create roots into the
    // survivors.
    EmptyScene(*m_Survivors);
    m_DestroyQueue.clear();
    g_CurrentWorld = nullptr;
}

SceneWorld* SceneWorld::Current() {
    return g_CurrentWorld;
}

SceneWorld& SceneWorld::Get() {
    ENGINE_ASSERT(g_CurrentWorld != nullptr, "no SceneWorld exists; create one before making scene objects");
    return *g_CurrentWorld;
}

GameObject& SceneWorld::CreateObject(std::string name, GameObject* parent) {
    ENGINE_ASSERT(parent == nullptr || !parent->m_Destroying,
                  "creating a child of an object being destroyed");
    std::unique_ptr<GameObject> object(new GameObject(std::move(name)));
    GameObject& created = *object;
    if (parent != nullptr) {
        created.m_Parent = parent;
        parent->m_Children.push_back(std::move(object));
    } else {
        // A scene under construction wins over the active one; an Additive load leaves m_Active
        // alone, so its builder's roots would otherwise land in the old scene.
        Scene& scene = m_Building != nullptr ? *m_Building : *m_Active;
        created.m_Scene = &scene;
        scene.m_Roots.push_back(std::move(object));
    }
    detail::Lifecycle::RecomputeActive(created);
    return created;
}

void SceneWorld::MarkForDestroy(GameObject& object) {
    // The flag keeps a second request for the same object from being queued.
    if (object.m_Marked || object.m_Destroying) return;
    object.m_Marked = true;
    m_DestroyQueue.push_back({Handle<GameObject>(object), {}});
}

void SceneWorld::MarkForDestroy(Component& component) {
    if (component.m_Marked || component.m_Destroying) return;
    component.m_Marked = true;
    m_DestroyQueue.push_back({{}, Handle<Component>(component)});
}

void SceneWorld::MoveToSurvivors(GameObject& object) {
    // Only roots sit in a scene's list, so a nested object takes its whole hierarchy along.
    GameObject* root = &object;
    while (root->m_Parent != nullptr) root = root->m_Parent;
    if (root->m_Scene == m_Survivors.get() || root->m_Destroying) return;
    auto& roots = root->m_Scene->m_Roots;
    auto it =
        std::find_if(roots.begin(), roots.end(), [root](const auto& owned) { return owned.get() == root; });
    m_Survivors->m_Roots.push_back(std::move(*it));
    roots.erase(it);
    root->m_Scene = m_Survivors.get();
}

void SceneWorld::RunUpdatePhase() {
    // Handles are collected before any update runs, so callbacks can create or destroy components
    // without disturbing the iteration.
    m_UpdateList.clear();
    ForEachRoot([this](GameObject& root) { detail::Lifecycle::CollectComponents(root, m_UpdateList, true); });
    for (const auto& handle : m_UpdateList) {
        if (auto* component = handle.Get()) detail::Lifecycle::RunUpdate(*component);
    }
}

void SceneWorld::RunDestroyPhase() {
    ProcessDestroyQueue();
    ApplyPendingLoads();
}

void SceneWorld::ProcessDestroyQueue() {
    // OnDestroy may mark more; those go in the same phase.
    while (!m_DestroyQueue.empty()) {
        // Taking the batch out first lets OnDestroy append to m_DestroyQueue without invalidating
        // this loop. If a parent and then its child were marked, destroying the parent frees both,
        // and the child's handle resolves to null.
        auto batch = std::move(m_DestroyQueue);
        m_DestroyQueue.clear();
        for (const auto& request : batch) {
            if (auto* object = request.object.Get()) {
                if (!object->m_Destroying) DestroyNow(*object);
            } else if (auto* component = request.component.Get()) {
                if (!component->m_Destroying && !component->m_Owner->m_Destroying) DestroyNow(*component);
            }
        }
    }
}

void SceneWorld::DestroyNow(GameObject& object) {
    // Callbacks run while the object is still owned and may change the sibling list, so the search
    // below has to come after them.
    detail::Lifecycle::TearDown(object);
    auto& siblings = object.Siblings();
    auto it = std::find_if(siblings.begin(), siblings.end(),
                           [&](const auto& owned) { return owned.get() == &object; });
    // Holding the pointer locally delays the destructor until the function returns, when the list
    // no longer contains an empty entry.
    std::unique_ptr<GameObject> owned = std::move(*it);
    siblings.erase(it);
}

void SceneWorld::DestroyNow(Component& component) {
    detail::Lifecycle::TearDown(component);
    auto& components = component.m_Owner->m_Components;
    auto it = std::find_if(components.begin(), components.end(),
                           [&](const auto& owned) { return owned.get() == &component; });
    std::unique_ptr<Component> owned = std::move(*it);
    components.erase(it);
}

void SceneWorld::EmptyLoadedScenes() {
    // OnDestroy may create objects (they land in the active scene) or mark survivors: repeat until calm.
    auto anyLeft = [this] {
        for (const auto& scene : m_Scenes) {
            if (!scene->m_Roots.empty()) return true;
        }
        return false;
    };
    // One round may not suffice: if the second scene's OnDestroy creates a root in the already
    // emptied active scene, anyLeft() is true and the loop runs again.
    do {
        for (auto& scene : m_Scenes) EmptyScene(*scene);
        ProcessDestroyQueue();
    } while (anyLeft());
}

void SceneWorld::EmptyScene(Scene& scene) {
    // OnDestroy may create roots in this very scene; they go too.
    while (!scene.m_Roots.empty()) DestroyNow(*scene.m_Roots.front());
}

}  // namespace engine
