#pragma once

#include "engine/render/Rect.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Affine2D.h"

namespace engine {

/// The rectangle maths: edge = anchor × parent size + offset. Pure functions over RectTransform values
/// and the parent's rectangle; nothing here looks at the hierarchy. A node's local space has its origin
/// at its pivot, y up; its rectangle there is (−pivot × size, size).
namespace RectLayout {

/// The node's size: the anchors' span of the parent plus sizeDelta.
Vector2 Size(const RectTransform& rect, Vector2 parentSize);
/// The node's rectangle in its own local space.
Rect LocalRect(const RectTransform& rect, Vector2 parentSize);
/// Where the node's pivot sits in the parent's local space (the "local position").
Vector2 LocalPosition(const RectTransform& rect, const Rect& parentRect);
/// The anchoredPosition that puts the pivot at `localPosition` in the parent's local space.
Vector2 AnchoredPositionFor(const RectTransform& rect, const Rect& parentRect, Vector2 localPosition);
/// Node-local → parent-local: translate to the local position, rotate about z, scale.
Affine2D ToParent(const RectTransform& rect, const Rect& parentRect);
/// Changes sizeDelta along one axis (0 = x, 1 = y) so the node's size there becomes `size`.
void SetSizeWithCurrentAnchors(RectTransform& rect, int axis, float size, Vector2 parentSize);

}  // namespace RectLayout

}  // namespace engine
