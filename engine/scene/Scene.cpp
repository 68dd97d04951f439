#include "engine/scene/Scene.h"

namespace engine {

// Scenes are emptied (with OnDisable/OnDestroy) by the SceneWorld before they go; this only frees memory.
Scene::~Scene() = default;

}  // namespace engine
