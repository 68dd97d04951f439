#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Subscription.h"
#include "engine/scene/Scene.h"

namespace engine {

class FrameLoop;

/// Called after a scene was loaded and built, with its name and how it was loaded.
using SceneLoadedHandler = std::function<void(const std::string& sceneName, LoadSceneMode mode)>;

/// Owns every scene object: the loaded scenes, the DontDestroyOnLoad survivors, the registered scene
/// builders. It hooks two phases of the frame loop:
///   Update  — Start/Update of the components that were live when the phase began, in hierarchy order;
///             objects and components created during the phase get their first Update next frame.
///             A component marked for destruction gets no further Update, even later in the same phase.
///   Destroy — destroys what was marked (also what gets marked meanwhile), then applies the scene loads
///             requested during the frame, in request order.
/// Exactly one exists at a time; SceneManager and GameObject::Create reach it statically. Create it after
/// its FrameLoop and destroy it before (the destructor destroys every object, with OnDisable/OnDestroy).
/// Main thread only.
class SceneWorld {
public:
    explicit SceneWorld(FrameLoop& loop);
    ~SceneWorld();
    SceneWorld(const SceneWorld&) = delete;
    SceneWorld& operator=(const SceneWorld&) = delete;

    static SceneWorld* Current();
    /// Asserts that one exists.
    static SceneWorld& Get();

    /// Registers (or replaces) the builder of scene `name`.
    void RegisterScene(std::string name, SceneBuilder builder);
    /// Requests a load at the end of this frame (see the class comment). False, with an error log and
    /// nothing changed, when no builder has that name.
    bool LoadScene(const std::string& name, LoadSceneMode mode);
    /// Where objects created without a parent go (except while a scene is being built: there).
    Scene& ActiveScene() const { return *m_Active; }
    /// Loaded scenes in load order; the survivors' holder is not among them.
    std::size_t LoadedSceneCount() const { return m_Scenes.size(); }
    Scene& LoadedScene(std::size_t index) const { return *m_Scenes.at(index); }
    /// The DontDestroyOnLoad holder; lives as long as the world.
    Scene& Survivors() const { return *m_Survivors; }
    /// Handlers run in the Destroy phase, after the scene's builder.
    Subscription AddSceneLoadedListener(SceneLoadedHandler handler);

    /// Calls `visit` with each root object: loaded scenes in load order, then the survivors. `visit` must
    /// not create, move or destroy root objects.
    template <typename Visit>
    void ForEachRoot(Visit&& visit) const {
        for (const auto& scene : m_Scenes) {
            for (const auto& root : scene->m_Roots) visit(*root);
        }
        for (const auto& root : m_Survivors->m_Roots) visit(*root);
    }

    /// The machinery behind GameObject::Create, Destroy and DontDestroyOnLoad.
    GameObject& CreateObject(std::string name, GameObject* parent);
    void MarkForDestroy(GameObject& object);
    void MarkForDestroy(Component& component);
    void MoveToSurvivors(GameObject& object);

private:
    struct DestroyRequest {
        Handle<GameObject> object;
        Handle<Component> component;
    };
    struct PendingLoad {
        std::string name;
        LoadSceneMode mode;
    };

    void RunUpdatePhase();
    void RunDestroyPhase();
    void ProcessDestroyQueue();
    void DestroyNow(GameObject& object);
    void DestroyNow(Component& component);
    void EmptyScene(Scene& scene);
    void EmptyLoadedScenes();
    // SceneLoading.cpp
    void ApplyPendingLoads();
    void ApplyLoad(const PendingLoad& load);

    FrameLoop& m_Loop;
    std::uint64_t m_UpdatePhaseId = 0;
    std::uint64_t m_DestroyPhaseId = 0;
    std::vector<std::unique_ptr<Scene>> m_Scenes;
    std::unique_ptr<Scene> m_Survivors;
    Scene* m_Active = nullptr;
    Scene* m_Building = nullptr;
    std::map<std::string, SceneBuilder, std::less<>> m_Builders;
    std::vector<PendingLoad> m_PendingLoads;
    std::vector<DestroyRequest> m_DestroyQueue;
    std::vector<Handle<Component>> m_UpdateList;
    Event<std::string, LoadSceneMode> m_SceneLoaded;
};

}  // namespace engine
