#pragma once

#include <optional>

#include "engine/render/Rect.h"
#include "engine/ui/Affine2D.h"
#include "engine/ui/UiDrawContext.h"

namespace engine {

class GameObject;

/// One node's resolved placement and inherited state: everything derived from anchors, groups and masks
/// on the way down from its root. Computed on demand, never stored on the node.
struct UiNode {
    /// The node's rectangle in its local space (origin at its pivot).
    Rect rect;
    /// Local space → screen pixels.
    Affine2D toScreen;
    /// Screen pixels per UI unit of its canvas.
    float scaleFactor = 1.0f;
    /// Inherited canvas-group state.
    float alpha = 1.0f;
    bool blocksRaycasts = true;
    bool interactable = true;
    /// Intersection of the enclosing masks' screen rectangles (this node's own mask included).
    std::optional<Rect> clip;

    /// The draw context a graphic on this node gets.
    UiDrawContext DrawContext() const {
        UiDrawContext context;
        context.toScreen = toScreen;
        context.rect = rect;
        context.alpha = alpha;
        context.clip = clip;
        context.scaleFactor = scaleFactor;
        return context;
    }
};

/// Resolving nodes: a root canvas covers the screen at its scaler's factor; a hierarchy with no canvas
/// is laid out against the screen at one pixel per unit. Main thread only.
namespace UiSpace {

/// The placement of `root` taken as the top of a tree on a screen of `screenSize` pixels.
UiNode Root(const GameObject& root, Vector2 screenSize);
/// A child's placement from its parent's.
UiNode Child(const UiNode& parent, const GameObject& child);
/// Any node on the current Screen: climbs to its topmost canvas (or hierarchy root), then composes down.
UiNode Resolve(const GameObject& node);
/// The rectangle of the node's parent in the parent's local space (the screen for a top object).
Rect ParentRect(const GameObject& node);
/// The screen-space bounding box of a local rectangle.
Rect ScreenBounds(const Affine2D& toScreen, const Rect& local);

}  // namespace UiSpace

}  // namespace engine
