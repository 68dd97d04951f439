#pragma once

#include <optional>
#include <vector>

#include "engine/scene/Handle.h"
#include "engine/scene/Vector2.h"

namespace engine {

class GameObject;
class Graphic;

/// A graphic under a screen point.
struct RaycastHit {
    Handle<Graphic> graphic;
    Handle<GameObject> object;
    int sortingOrder = 0;
};

/// Finds graphics under a screen point: root canvases that have a GraphicRaycaster, highest sorting
/// order first; inside a canvas, hierarchy order reversed (later siblings and children are on top).
/// A graphic counts when it is active and enabled, a raycast target, inside every enclosing mask, not
/// under a canvas group that lets raycasts through, and its HitTest accepts the point. Main thread only.
class UiRaycaster {
public:
    /// The topmost hit, or nothing.
    static std::optional<RaycastHit> Raycast(Vector2 screenPoint);
    /// Every hit, topmost first.
    static std::vector<RaycastHit> RaycastAll(Vector2 screenPoint);
};

}  // namespace engine
