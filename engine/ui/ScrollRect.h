#pragma once

#include <cstdint>

#include "engine/core/Event.h"
#include "engine/render/Rect.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/ILayoutElement.h"

namespace engine {

class GameObject;

/// A scroll view: dragging moves its content (horizontally and/or vertically) inside the viewport
/// (its own rectangle unless set). Clamped keeps the content covering the viewport; Unrestricted lets
/// it go anywhere. Elastic is treated as Clamped (no rubber band). With inertia the content keeps
/// moving after release and slows by decelerationRate per second. The content is expected to be a child
/// of the viewport. OnValueChanged reports the normalized position when it moves. With fitContent the
/// view asks layout for its content's preferred size on the axes it scrolls (capped by a LayoutElement
/// maximum, past which the content scrolls); otherwise it asks for nothing. Main thread only.
class ScrollRect : public Component,
                   public ILayoutElement,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
    enum class MovementType : std::uint8_t { Unrestricted, Elastic, Clamped };

    GameObject* Content() const { return m_Content.Get(); }
    void SetContent(Handle<GameObject> content) { m_Content = content; }
    /// The visible area; null means this object's own rectangle.
    GameObject* Viewport() const { return m_Viewport.Get(); }
    void SetViewport(Handle<GameObject> viewport) { m_Viewport = viewport; }
    bool Horizontal() const { return m_Horizontal; }
    void SetHorizontal(bool enabled) { m_Horizontal = enabled; }
    bool Vertical() const { return m_Vertical; }
    void SetVertical(bool enabled) { m_Vertical = enabled; }
    MovementType GetMovementType() const { return m_MovementType; }
    void SetMovementType(MovementType type) { m_MovementType = type; }
    bool Inertia() const { return m_Inertia; }
    void SetInertia(bool inertia) { m_Inertia = inertia; }
    /// Fraction of the speed kept after one second (0..1).
    float DecelerationRate() const { return m_DecelerationRate; }
    void SetDecelerationRate(float rate);
    bool FitContent() const { return m_FitContent; }
    void SetFitContent(bool fit);

    /// 0 = content's left (bottom) edge at the viewport's, 1 = its right (top) edge at the viewport's.
    /// 0 on an axis where the content is no larger than the viewport.
    Vector2 NormalizedPosition() const;
    void SetNormalizedPosition(Vector2 position);
    float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float value);
    float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
    void SetVerticalNormalizedPosition(float value);
    /// Content speed in viewport units per second (inertia).
    Vector2 Velocity() const { return m_Velocity; }
    void StopMovement() { m_Velocity = {}; }
    Event<Vector2>& OnValueChanged() { return m_OnValueChanged; }

    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;

    /// With fitContent, on the axes it scrolls: the content's preferred size (larger than a background
    /// image's own size; a LayoutElement's values win). Nothing otherwise.
    LayoutSizes GetLayoutSizes(int axis, Vector2 currentSize) const override;

protected:
    void Update() override;

private:
    const GameObject& ViewObject() const;
    /// The viewport's rectangle and the content's bounds, both in the viewport's local space.
    Rect ViewRect() const;
    Rect ContentBounds() const;
    /// How far the content must move (viewport units) to obey the movement type after moving by `delta`.
    Vector2 ClampOffset(Vector2 delta) const;
    /// Moves the content by `delta` viewport units.
    void MoveContent(Vector2 delta);
    void Clamp();
    void NotifyIfMoved();

    Handle<GameObject> m_Content;
    Handle<GameObject> m_Viewport;
    bool m_Horizontal = true;
    bool m_Vertical = true;
    MovementType m_MovementType = MovementType::Clamped;
    bool m_Inertia = true;
    bool m_FitContent = false;
    float m_DecelerationRate = 0.135f;
    bool m_Dragging = false;
    Vector2 m_PointerStart;
    Vector2 m_DragOffset;
    Vector2 m_Velocity;
    Vector2 m_PreviousBoundsMin;
    Vector2 m_LastNotified{-1.0f, -1.0f};
    Event<Vector2> m_OnValueChanged;
};

}  // namespace engine
