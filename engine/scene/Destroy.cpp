/*
 * Forwards destruction and scene survival requests to the SceneWorld, dropping null pointers
 * before the world is asked for.
 */
#include "engine/scene/Destroy.h"

#include "engine/scene/SceneWorld.h"

namespace engine {

void Destroy(GameObject* object) {
    if (object != nullptr) SceneWorld::Get().MarkForDestroy(*object);
}

void Destroy(Component* component) {
    if (component != nullptr) SceneWorld::Get().MarkForDestroy(*component);
}

void DontDestroyOnLoad(GameObject* object) {
    if (object != nullptr) SceneWorld::Get().MoveToSurvivors(*object);
}

}  // namespace engine
