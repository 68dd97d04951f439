/*
 * Holds the one shared pair of functions that read and write an object's local position, with
 * anchored position as the default.
 */
#include "engine/tween/LocalPositionAccess.h"

#include "engine/scene/GameObject.h"

namespace engine {

namespace {
Vector2 AnchoredGet(const GameObject& object) {
    return object.Transform().AnchoredPosition();
}
void AnchoredSet(GameObject& object, Vector2 position) {
    object.Transform().SetAnchoredPosition(position);
}

LocalPositionAccess g_Access{AnchoredGet, AnchoredSet};
}  // namespace

void SetLocalPositionAccess(LocalPositionAccess access) {
    // Each member falls back separately, so neither stored pointer is null and callers can call
    // both unchecked.
    g_Access.get = access.get != nullptr ? access.get : AnchoredGet;
    g_Access.set = access.set != nullptr ? access.set : AnchoredSet;
}

const LocalPositionAccess& GetLocalPositionAccess() {
    return g_Access;
}

}  // namespace engine
