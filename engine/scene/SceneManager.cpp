/*
 * Forwards each static call to the one SceneWorld through SceneWorld::Get() and holds no state of
 * its own. A world must therefore exist before the first call, and the Scene references returned
 * here belong to that world.
 */
#include "engine/scene/SceneManager.h"

namespace engine {

void SceneManager::RegisterScene(std::string name, SceneBuilder builder) {
    SceneWorld::Get().RegisterScene(std::move(name), std::move(builder));
}

bool SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
    return SceneWorld::Get().LoadScene(name, mode);
}

Scene& SceneManager::GetActiveScene() {
    return SceneWorld::Get().ActiveScene();
}

std::size_t SceneManager::SceneCount() {
    return SceneWorld::Get().LoadedSceneCount();
}

Scene& SceneManager::GetSceneAt(std::size_t index) {
    return SceneWorld::Get().LoadedScene(index);
}

Subscription SceneManager::AddSceneLoadedListener(SceneLoadedHandler handler) {
    return SceneWorld::Get().AddSceneLoadedListener(std::move(handler));
}

}  // namespace engine
