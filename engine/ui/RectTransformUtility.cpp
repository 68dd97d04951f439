/*
 * Answers questions about where a node is, on screen or in its parent. Each call works from the
 * current transforms and stores no result. Screen questions resolve the node and use its toScreen
 * map or the inverse; local ones need only the parent's rectangle and the RectLayout maths.
 */
#include "engine/ui/RectTransformUtility.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/UiNode.h"

namespace engine {

std::optional<Vector2> RectTransformUtility::ScreenPointToLocalPointInRectangle(const GameObject& rect,
                                                                                Vector2 screenPoint) {
    // The result is not limited to the rectangle: a point outside it still gets its local
    // coordinates.
    auto inverse = UiSpace::Resolve(rect).toScreen.Inverse();
    if (!inverse) return std::nullopt;
    return inverse->Apply(screenPoint);
}

bool RectTransformUtility::RectangleContainsScreenPoint(const GameObject& rect, Vector2 screenPoint) {
    UiNode node = UiSpace::Resolve(rect);
    auto inverse = node.toScreen.Inverse();
    // Testing in local space keeps the answer exact for rotated nodes, where a screen bounding box
    // would be too large. A node without an inverse contains nothing.
    return inverse && node.rect.Contains(inverse->Apply(screenPoint));
}

std::array<Vector2, 4> RectTransformUtility::GetWorldCorners(const GameObject& rect) {
    UiNode node = UiSpace::Resolve(rect);
    const Rect& r = node.rect;
    return {node.toScreen.Apply(r.Min()), node.toScreen.Apply({r.x, r.YMax()}), node.toScreen.Apply(r.Max()),
            node.toScreen.Apply({r.XMax(), r.y})};
}

Rect RectTransformUtility::ScreenRect(const GameObject& rect) {
    UiNode node = UiSpace::Resolve(rect);
    return UiSpace::ScreenBounds(node.toScreen, node.rect);
}

Rect RectTransformUtility::LocalRect(const GameObject& rect) {
    return RectLayout::LocalRect(rect.Transform(), UiSpace::ParentRect(rect).Size());
}

Vector2 RectTransformUtility::LocalPosition(const GameObject& rect) {
    return RectLayout::LocalPosition(rect.Transform(), UiSpace::ParentRect(rect));
}

void RectTransformUtility::SetLocalPosition(GameObject& rect, Vector2 position) {
    // The offset is worked out against the parent's rectangle as it is now, so the position may
    // not hold once the parent is resized.
    rect.Transform().SetAnchoredPosition(
        RectLayout::AnchoredPositionFor(rect.Transform(), UiSpace::ParentRect(rect), position));
}

}  // namespace engine
