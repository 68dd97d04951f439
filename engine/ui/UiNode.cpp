/*
 * Computes where a node lands on screen and which group and mask state it inherits. Root places
 * the top of a tree, Child derives a lower node from its parent's result, and both finish with
 * ApplyModifiers, which needs the node's rect and transform already set. Resolve climbs the
 * parents, then runs Root once and Child for each level back down to the target, so its cost grows
 * with depth.
 */
#include "engine/ui/UiNode.h"

#include <algorithm>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Screen.h"

namespace engine::UiSpace {

namespace {
// A disabled canvas counts as none, so Resolve looks past it and Root lays its object out by
// anchors.
const Canvas* EnabledCanvas(const GameObject& object) {
    auto* canvas = object.GetComponent<Canvas>();
    return canvas != nullptr && canvas->Enabled() ? canvas : nullptr;
}

// Groups and masks on the node itself change what it and its subtree inherit.
void ApplyModifiers(UiNode& node, const GameObject& object) {
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        Component& component = object.ComponentAt(i);
        if (!component.Enabled()) continue;
        if (auto* group = dynamic_cast<CanvasGroup*>(&component)) {
            // Ignoring parents replaces the inherited values. Otherwise alpha multiplies, so 0.5
            // under 0.5 gives 0.25, and a false flag stays false further down until a group
            // ignores its parents.
            if (group->IgnoreParentGroups()) {
                node.alpha = group->Alpha();
                node.blocksRaycasts = group->BlocksRaycasts();
                node.interactable = group->Interactable();
            } else {
                node.alpha *= group->Alpha();
                node.blocksRaycasts = node.blocksRaycasts && group->BlocksRaycasts();
                node.interactable = node.interactable && group->Interactable();
            }
        } else if (dynamic_cast<RectMask2D*>(&component) != nullptr) {
            Rect bounds = ScreenBounds(node.toScreen, node.rect);
            node.clip = node.clip ? Rect::Intersect(*node.clip, bounds) : bounds;
        }
    }
}
}  // namespace

Rect ScreenBounds(const Affine2D& toScreen, const Rect& local) {
    // All four corners are mapped because under rotation any of them can be the extreme one.
    Vector2 corners[4] = {toScreen.Apply(local.Min()), toScreen.Apply({local.XMax(), local.y}),
                          toScreen.Apply(local.Max()), toScreen.Apply({local.x, local.YMax()})};
    Vector2 min = corners[0], max = corners[0];
    for (const Vector2& corner : corners) {
        min = {std::min(min.x, corner.x), std::min(min.y, corner.y)};
        max = {std::max(max.x, corner.x), std::max(max.y, corner.y)};
    }
    return Rect::FromMinMax(min, max);
}

UiNode Root(const GameObject& root, Vector2 screenSize) {
    UiNode node;
    const RectTransform& transform = root.Transform();
    if (const Canvas* canvas = EnabledCanvas(root)) {
        // A root canvas is driven by the screen: its own anchors and offsets do not apply.
        float scale = canvas->ScaleFactorFor(screenSize);
        // With a 1920x1080 screen, scale 2 and pivot (0.5, 0.5), size is 960x540, the rect starts
        // at (-480, -270) and the translation is (960, 540), so the left edge lands on pixel -480
        // * 2 + 960 = 0.
        Vector2 size{screenSize.x / scale, screenSize.y / scale};
        Vector2 pivot = transform.Pivot();
        node.rect = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
        node.toScreen = Affine2D::Translation({pivot.x * screenSize.x, pivot.y * screenSize.y}) *
                        Affine2D::Scale({scale, scale});
        node.scaleFactor = scale;
    } else {
        Rect screen{0.0f, 0.0f, screenSize.x, screenSize.y};
        node.rect = RectLayout::LocalRect(transform, screen.Size());
        node.toScreen = RectLayout::ToParent(transform, screen);
    }
    ApplyModifiers(node, root);
    return node;
}

UiNode Child(const UiNode& parent, const GameObject& child) {
    // The copy carries alpha, flags, clip and scaleFactor down; a nested canvas gets no treatment
    // of its own here.
    UiNode node = parent;
    const RectTransform& transform = child.Transform();
    node.rect = RectLayout::LocalRect(transform, parent.rect.Size());
    node.toScreen = parent.toScreen * RectLayout::ToParent(transform, parent.rect);
    ApplyModifiers(node, child);
    return node;
}

UiNode Resolve(const GameObject& target) {
    std::vector<const GameObject*> chain;  // target first, top last
    for (const GameObject* object = &target; object != nullptr; object = object->Parent())
        chain.push_back(object);
    std::size_t top = chain.size() - 1;
    // Searches from the hierarchy root down, so the outermost enabled canvas wins and objects
    // above it are left out; with none found, top stays at the hierarchy root.
    for (std::size_t i = chain.size(); i-- > 0;) {
        if (EnabledCanvas(*chain[i]) != nullptr) {
            top = i;
            break;
        }
    }
    UiNode node = Root(*chain[top], Screen::Size());
    for (std::size_t i = top; i-- > 0;) node = Child(node, *chain[i]);
    return node;
}

Rect ParentRect(const GameObject& node) {
    if (const GameObject* parent = node.Parent()) return Resolve(*parent).rect;
    Vector2 screen = Screen::Size();
    return {0.0f, 0.0f, screen.x, screen.y};
}

}  // namespace engine::UiSpace
