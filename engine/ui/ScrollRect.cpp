/*
 * Scrolls a content object by shifting its anchored position, driven by drag events, by leftover
 * speed in Update and by the normalized-position setters. These paths measure in the view object's
 * local space and move through MoveContent. Drag events shift the content between updates; Update
 * derives a velocity from how far the bounds travelled, then after release decays it and clamps
 * the result. NotifyIfMoved compares the outcome with the last recorded position to decide whether
 * listeners hear of it.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UiNode.h"

namespace engine {

// At 1 the speed never decays; at 0 it is gone on the first inertia step.
void ScrollRect::SetDecelerationRate(float rate) {
    m_DecelerationRate = std::clamp(rate, 0.0f, 1.0f);
}

void ScrollRect::SetFitContent(bool fit) {
    if (m_FitContent == fit) return;
    m_FitContent = fit;
    // The flag alters what GetLayoutSizes reports without touching a transform, so the change is
    // marked by hand.
    Transform().MarkChanged();
}

LayoutSizes ScrollRect::GetLayoutSizes(int axis, Vector2 currentSize) const {
    const GameObject* content = m_Content.Get();
    if (!m_FitContent || content == nullptr || !(axis == 0 ? m_Horizontal : m_Vertical)) return {};
    // The content's size below this node as things stand, so text in it wraps at its real width.
    std::vector<const GameObject*> chain;
    // Collected innermost first; the reverse walk below then turns currentSize into each
    // descendant's size in turn.
    for (const GameObject* node = content; node != nullptr && node != &Owner(); node = node->Parent())
        chain.push_back(node);
    // The walk ran out of parents, so the content is not under this node and currentSize says
    // nothing about it.
    if (chain.back()->Parent() != &Owner()) return {};
    Vector2 size = currentSize;
    for (auto node = chain.rbegin(); node != chain.rend(); ++node)
        size = RectLayout::LocalRect((*node)->Transform(), size).Size();
    return {-1.0f, LayoutUtility::GetSizes(*content, axis, size).preferred, -1.0f};
}

const GameObject& ScrollRect::ViewObject() const {
    const GameObject* viewport = m_Viewport.Get();
    return viewport != nullptr ? *viewport : Owner();
}

Rect ScrollRect::ViewRect() const {
    return UiSpace::Resolve(ViewObject()).rect;
}

Rect ScrollRect::ContentBounds() const {
    const GameObject* content = m_Content.Get();
    if (content == nullptr) return {};
    UiNode view = UiSpace::Resolve(ViewObject());
    UiNode node = UiSpace::Resolve(*content);
    // Going through screen space lets the content have a different parent from the view.
    auto toView = view.toScreen.Inverse();
    if (!toView) return {};
    return UiSpace::ScreenBounds(*toView * node.toScreen, node.rect);
}

Vector2 ScrollRect::ClampOffset(Vector2 delta) const {
    if (m_MovementType == MovementType::Unrestricted) return {};
    // A view scaled to nothing (a popup opening from scale 0) has no bounds to keep the content in;
    // clamping against empty bounds would scroll the content away before anyone sees it.
    if (!UiSpace::Resolve(ViewObject()).toScreen.Inverse()) return {};
    Rect view = ViewRect();
    Rect bounds = ContentBounds();
    Vector2 min = bounds.Min() + delta, max = bounds.Max() + delta;
    // Content smaller than the view is treated as view-sized around its pivot, so it stays put.
    if (const GameObject* content = m_Content.Get()) {
        Vector2 pivot = content->Transform().Pivot();
        // With a view 100 wide, content 60 wide and pivot 0.5, the excess is 40 and each side
        // grows by 20, so content at 20..80 counts as 0..100 and needs no offset.
        float excessX = view.width - bounds.width, excessY = view.height - bounds.height;
        if (excessX > 0.0f) {
            min.x -= excessX * pivot.x;
            max.x += excessX * (1.0f - pivot.x);
        }
        if (excessY > 0.0f) {
            min.y -= excessY * pivot.y;
            max.y += excessY * (1.0f - pivot.y);
        }
    }
    Vector2 offset;
    if (m_Horizontal) {
        // With a view of 0..100, content at 10..210 gives minOffset -10 and is pulled left by 10;
        // content at -120..80 gives maxOffset 20 and is pushed right by 20. The tolerance ignores
        // rounding noise.
        float minOffset = view.x - min.x, maxOffset = view.XMax() - max.x;
        if (minOffset < -0.001f) {
            offset.x = minOffset;
        } else if (maxOffset > 0.001f) {
            offset.x = maxOffset;
        }
    }
    if (m_Vertical) {
        float minOffset = view.y - min.y, maxOffset = view.YMax() - max.y;
        if (maxOffset > 0.001f) {
            offset.y = maxOffset;
        } else if (minOffset < -0.001f) {
            offset.y = minOffset;
        }
    }
    return offset;
}

void ScrollRect::MoveContent(Vector2 delta) {
    GameObject* content = m_Content.Get();
    if (content == nullptr || (delta.x == 0.0f && delta.y == 0.0f)) return;
    // Viewport units → the content parent's units (equal when the content is the viewport's child).
    Vector2 parentDelta = delta;
    if (GameObject* parent = content->Parent()) {
        UiNode view = UiSpace::Resolve(ViewObject());
        auto toParent = UiSpace::Resolve(*parent).toScreen.Inverse();
        if (toParent) parentDelta = toParent->ApplyVector(view.toScreen.ApplyVector(delta));
    }
    content->Transform().SetAnchoredPosition(content->Transform().AnchoredPosition() + parentDelta);
}

void ScrollRect::Clamp() {
    Vector2 offset = ClampOffset({});
    MoveContent(offset);
    // Only the axis that hit an edge loses its speed, so a diagonal fling goes on along the other.
    if (offset.x != 0.0f) m_Velocity.x = 0.0f;
    if (offset.y != 0.0f) m_Velocity.y = 0.0f;
}

Vector2 ScrollRect::NormalizedPosition() const {
    Rect view = ViewRect();
    Rect bounds = ContentBounds();
    auto axis = [](float viewMin, float viewSize, float contentMin, float contentSize) {
        float hidden = contentSize - viewSize;
        // With the view at 0 and 100 wide, content starting at -50 and 300 wide hides 200, giving
        // 50 / 200 = 0.25.
        return hidden > 0.0f ? (viewMin - contentMin) / hidden : 0.0f;
    };
    return {axis(view.x, view.width, bounds.x, bounds.width),
            axis(view.y, view.height, bounds.y, bounds.height)};
}

void ScrollRect::SetNormalizedPosition(Vector2 position) {
    // Each axis notifies on its own, so listeners can be called twice, first with only x updated.
    SetHorizontalNormalizedPosition(position.x);
    SetVerticalNormalizedPosition(position.y);
}

void ScrollRect::SetHorizontalNormalizedPosition(float value) {
    Rect view = ViewRect(), bounds = ContentBounds();
    float hidden = bounds.width - view.width;
    if (hidden <= 0.0f) return;
    // Inverse of NormalizedPosition: with 200 hidden and a view at 0, value 0.25 puts the left
    // edge at -50; subtracting the present edge leaves the distance to move.
    MoveContent({view.x - std::clamp(value, 0.0f, 1.0f) * hidden - bounds.x, 0.0f});
    NotifyIfMoved();
}

void ScrollRect::SetVerticalNormalizedPosition(float value) {
    Rect view = ViewRect(), bounds = ContentBounds();
    float hidden = bounds.height - view.height;
    if (hidden <= 0.0f) return;
    MoveContent({0.0f, view.y - std::clamp(value, 0.0f, 1.0f) * hidden - bounds.y});
    NotifyIfMoved();
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    // From the press, not from where the drag threshold was passed: the content stays under the finger.
    auto local =
        RectTransformUtility::ScreenPointToLocalPointInRectangle(ViewObject(), eventData.pressPosition);
    if (!local || !m_Content.IsAlive()) return;
    m_Dragging = true;
    m_Velocity = {};
    m_PointerStart = *local;
    m_DragOffset = {};
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    if (!m_Dragging) return;
    auto local = RectTransformUtility::ScreenPointToLocalPointInRectangle(ViewObject(), eventData.position);
    if (!local) return;
    // Move by the pointer's travel since the last event, limited to the enabled axes.
    Vector2 travel = *local - m_PointerStart;
    Vector2 delta = travel - m_DragOffset;
    if (!m_Horizontal) delta.x = 0.0f;
    if (!m_Vertical) delta.y = 0.0f;
    // Stores the raw travel, not the clamped part, so after pulling 30 past an edge the content
    // follows as soon as the pointer reverses.
    m_DragOffset = travel;
    Vector2 offset = ClampOffset(delta);
    MoveContent(delta + offset);
    NotifyIfMoved();
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    m_Dragging = false;
    if (!m_Inertia) m_Velocity = {};
}

void ScrollRect::Update() {
    double dt = Time::UnscaledDeltaTime();
    Rect bounds = ContentBounds();
    if (m_Dragging && dt > 0.0) {
        // Covers all movement since the end of the previous Update. The blend smooths jitter: at
        // 60 updates a second about 0.17 of the new speed is mixed in, and from 0.1 s upwards it
        // replaces the old one.
        Vector2 speed = (bounds.Min() - m_PreviousBoundsMin) * static_cast<float>(1.0 / dt);
        float blend = std::min(1.0f, static_cast<float>(dt * 10.0));
        m_Velocity = LerpUnclamped(m_Velocity, speed, blend);
    } else if (!m_Dragging && m_Inertia && dt > 0.0 && (m_Velocity.x != 0.0f || m_Velocity.y != 0.0f)) {
        // The power makes the decay independent of frame rate: at 0.135, a speed of 1000 is 135
        // after one second however the second is divided. Decay alone would never reach zero,
        // hence the cutoff below 1.
        float keep = std::pow(m_DecelerationRate, static_cast<float>(dt));
        m_Velocity = m_Velocity * keep;
        if (std::fabs(m_Velocity.x) < 1.0f) m_Velocity.x = 0.0f;
        if (std::fabs(m_Velocity.y) < 1.0f) m_Velocity.y = 0.0f;
        Vector2 step = m_Velocity * static_cast<float>(dt);
        if (!m_Horizontal) step.x = 0.0f;
        if (!m_Vertical) step.y = 0.0f;
        MoveContent(step);
    }
    // Runs even without velocity, so content resized or moved elsewhere is brought back; OnDrag
    // does its own clamping.
    if (!m_Dragging) Clamp();
    NotifyIfMoved();
    m_PreviousBoundsMin = ContentBounds().Min();
}

void ScrollRect::NotifyIfMoved() {
    if (!m_Content.IsAlive()) return;
    Vector2 position = NormalizedPosition();
    if (position == m_LastNotified) return;
    // The initial (-1, -1) means nothing is recorded yet, so the first position is stored
    // silently.
    bool first = m_LastNotified == Vector2{-1.0f, -1.0f};
    // Recorded before raising, so a listener that calls back in without moving the content causes
    // no repeat.
    m_LastNotified = position;
    if (!first) m_OnValueChanged.Raise(position);
}

}  // namespace engine
