#pragma once

#include <functional>

#include "engine/scene/Vector2.h"

namespace engine {

/// The rectangle record every GameObject carries: anchors and offsets as the views set them, never
/// computed rectangles (the layout derives those). Every setter that changes a value marks the record
/// dirty and calls the changed callback, so the layout can rebuild only what moved. Main thread only.
class RectTransform {
public:
    /// Anchors are fractions of the parent's rectangle; equal min and max pin a point, unequal stretch.
    Vector2 AnchorMin() const { return m_AnchorMin; }
    Vector2 AnchorMax() const { return m_AnchorMax; }
    void SetAnchorMin(Vector2 value) { Assign(m_AnchorMin, value); }
    void SetAnchorMax(Vector2 value) { Assign(m_AnchorMax, value); }
    /// The point of this rectangle (fractions of its own size) that sits on the anchored position.
    Vector2 Pivot() const { return m_Pivot; }
    void SetPivot(Vector2 value) { Assign(m_Pivot, value); }
    /// Offset of the pivot from the anchor reference point, in the parent's units.
    Vector2 AnchoredPosition() const { return m_AnchoredPosition; }
    void SetAnchoredPosition(Vector2 value) { Assign(m_AnchoredPosition, value); }
    /// Size beyond the anchors' span (the full size when the anchors meet).
    Vector2 SizeDelta() const { return m_SizeDelta; }
    void SetSizeDelta(Vector2 value) { Assign(m_SizeDelta, value); }
    Vector2 LocalScale() const { return m_LocalScale; }
    void SetLocalScale(Vector2 value) { Assign(m_LocalScale, value); }
    /// Rotation about the axis out of the screen, degrees, counter-clockwise positive; not wrapped.
    float LocalRotationZ() const { return m_LocalRotationZ; }
    void SetLocalRotationZ(float degrees);

    /// True after a change until ClearDirty(). Reparenting and sibling moves count as changes.
    bool IsDirty() const { return m_Dirty; }
    void ClearDirty() { m_Dirty = false; }
    /// Marks the record changed without changing a value (the object moved in the hierarchy).
    void MarkChanged();
    /// Called synchronously after each change; one listener (the layout). Must not destroy the object.
    void SetChangedCallback(std::function<void()> callback) { m_OnChanged = std::move(callback); }

private:
    void Assign(Vector2& field, Vector2 value);

    Vector2 m_AnchorMin{0.5f, 0.5f};
    Vector2 m_AnchorMax{0.5f, 0.5f};
    Vector2 m_Pivot{0.5f, 0.5f};
    Vector2 m_AnchoredPosition;
    Vector2 m_SizeDelta{100.0f, 100.0f};
    Vector2 m_LocalScale{1.0f, 1.0f};
    float m_LocalRotationZ = 0.0f;
    bool m_Dirty = true;
    std::function<void()> m_OnChanged;
};

}  // namespace engine
