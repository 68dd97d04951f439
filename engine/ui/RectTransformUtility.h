#pragma once

#include <array>
#include <optional>

#include "engine/render/Rect.h"
#include "engine/scene/Vector2.h"

namespace engine {

class GameObject;

/// Conversions between screen pixels (origin bottom-left, y up) and a node's rectangle, from its current
/// RectTransform values up the hierarchy. World space is screen pixels in this toolkit. Main thread only.
class RectTransformUtility {
public:
    /// The screen point in the node's local space (origin at its pivot, UI units); nothing when the node
    /// is collapsed (a zero scale).
    static std::optional<Vector2> ScreenPointToLocalPointInRectangle(const GameObject& rect,
                                                                     Vector2 screenPoint);
    /// Whether the screen point falls inside the node's rectangle.
    static bool RectangleContainsScreenPoint(const GameObject& rect, Vector2 screenPoint);
    /// The node's corners on screen: bottom-left, top-left, top-right, bottom-right.
    static std::array<Vector2, 4> GetWorldCorners(const GameObject& rect);
    /// The screen-space bounding box of the node's rectangle.
    static Rect ScreenRect(const GameObject& rect);
    /// The node's rectangle in its own local space (its laid-out size; x,y = −pivot × size).
    static Rect LocalRect(const GameObject& rect);
    /// The pivot's position in the parent's local space; setting it moves anchoredPosition.
    static Vector2 LocalPosition(const GameObject& rect);
    static void SetLocalPosition(GameObject& rect, Vector2 position);
};

}  // namespace engine
