/*
 * Turns anchors, pivot and offsets into sizes, rectangles and a map to the parent's space.
 * Positions go through AnchorReference, which makes LocalPosition and AnchoredPositionFor inverses
 * of each other; Size and SetSizeWithCurrentAnchors pair up in the same way.
 */
#include "engine/ui/RectLayout.h"

namespace engine::RectLayout {

namespace {
Vector2 Mul(Vector2 a, Vector2 b) {
    return {a.x * b.x, a.y * b.y};
}
// The anchors' reference point for the pivot: the anchor box interpolated at the pivot.
Vector2 AnchorReference(const RectTransform& rect, const Rect& parentRect) {
    // The parent's origin is at its pivot, not its corner, so the anchor fractions are measured
    // from Min().
    Vector2 anchorMin = parentRect.Min() + Mul(rect.AnchorMin(), parentRect.Size());
    Vector2 anchorMax = parentRect.Min() + Mul(rect.AnchorMax(), parentRect.Size());
    return anchorMin + Mul(anchorMax - anchorMin, rect.Pivot());
}
}  // namespace

Vector2 Size(const RectTransform& rect, Vector2 parentSize) {
    // Anchors 0 and 1 in a parent of 400 with sizeDelta -20 give 380; equal anchors leave
    // sizeDelta alone.
    return Mul(rect.AnchorMax() - rect.AnchorMin(), parentSize) + rect.SizeDelta();
}

Rect LocalRect(const RectTransform& rect, Vector2 parentSize) {
    Vector2 size = Size(rect, parentSize);
    Vector2 min = Mul(rect.Pivot(), size) * -1.0f;
    return {min.x, min.y, size.x, size.y};
}

Vector2 LocalPosition(const RectTransform& rect, const Rect& parentRect) {
    return AnchorReference(rect, parentRect) + rect.AnchoredPosition();
}

Vector2 AnchoredPositionFor(const RectTransform& rect, const Rect& parentRect, Vector2 localPosition) {
    return localPosition - AnchorReference(rect, parentRect);
}

Affine2D ToParent(const RectTransform& rect, const Rect& parentRect) {
    // A point is scaled first, then rotated, then moved, so both turn about the pivot. Steps that
    // would change nothing are skipped.
    Affine2D map = Affine2D::Translation(LocalPosition(rect, parentRect));
    if (rect.LocalRotationZ() != 0.0f) map = map * Affine2D::Rotation(rect.LocalRotationZ());
    if (rect.LocalScale() != Vector2::One()) map = map * Affine2D::Scale(rect.LocalScale());
    return map;
}

void SetSizeWithCurrentAnchors(RectTransform& rect, int axis, float size, Vector2 parentSize) {
    Vector2 delta = rect.SizeDelta();
    if (axis == 0) {
        // Solves Size for sizeDelta: 380 wanted in a parent of 400 with anchors 0 and 1 gives -20.
        delta.x = size - parentSize.x * (rect.AnchorMax().x - rect.AnchorMin().x);
    } else {
        delta.y = size - parentSize.y * (rect.AnchorMax().y - rect.AnchorMin().y);
    }
    rect.SetSizeDelta(delta);
}

}  // namespace engine::RectLayout
