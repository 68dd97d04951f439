#pragma once

#include "engine/scene/Vector2.h"

namespace engine {

class GameObject;

/// How LocalMove tweens read and write an object's local position (relative to its parent's pivot).
/// That depends on the parent's laid-out size, which the UI layout knows; it installs its own pair.
/// Until then local and anchored positions are taken as the same — true when the anchors sit on the
/// parent's pivot, as they do for centred views.
struct LocalPositionAccess {
    Vector2 (*get)(const GameObject& object);
    void (*set)(GameObject& object, Vector2 position);
};

/// Replaces the accessors; passing null members restores the default. Main thread only.
void SetLocalPositionAccess(LocalPositionAccess access);
const LocalPositionAccess& GetLocalPositionAccess();

}  // namespace engine
