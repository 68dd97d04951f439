#include "engine/core/Log.h"
#include "engine/scene/SceneWorld.h"

namespace engine {

void SceneWorld::RegisterScene(std::string name, SceneBuilder builder) {
    m_Builders[std::move(name)] = std::move(builder);
}

bool SceneWorld::LoadScene(const std::string& name, LoadSceneMode mode) {
    if (!m_Builders.contains(name)) {
        Debug::LogError("LoadScene: no scene named '" + name + "' is registered");
        return false;
    }
    m_PendingLoads.push_back({name, mode});
    return true;
}

Subscription SceneWorld::AddSceneLoadedListener(SceneLoadedHandler handler) {
    return m_SceneLoaded.Subscribe(std::move(handler));
}

void SceneWorld::ApplyPendingLoads() {
    // Loads requested by builders or handlers wait for the next frame, so a scene that loads itself
    // cannot spin here.
    auto loads = std::move(m_PendingLoads);
    m_PendingLoads.clear();
    for (const auto& load : loads) ApplyLoad(load);
}

void SceneWorld::ApplyLoad(const PendingLoad& load) {
    auto found = m_Builders.find(load.name);
    if (found == m_Builders.end()) return;
    SceneBuilder builder = found->second;  // a builder may register scenes while it runs
    if (load.mode == LoadSceneMode::Single) {
        // The old objects get OnDisable/OnDestroy before the new scene's objects are made.
        EmptyLoadedScenes();
        m_Scenes.clear();
    }
    m_Scenes.emplace_back(new Scene(load.name, false));
    Scene& scene = *m_Scenes.back();
    if (load.mode == LoadSceneMode::Single) m_Active = &scene;
    Scene* outer = m_Building;
    m_Building = &scene;
    try {
        builder(scene);
    } catch (const std::exception& error) {
        Debug::LogError("building scene '" + load.name + "' failed: " + error.what());
    }
    m_Building = outer;
    m_SceneLoaded.Raise(load.name, load.mode);
}

}  // namespace engine
