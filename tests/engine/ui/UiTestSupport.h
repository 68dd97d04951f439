#pragma once

#include <sstream>
#include <string>

#include "engine/render/Rect.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"

namespace engine {

/// Readable rectangles in test failures.
inline void PrintTo(const Rect& r, std::ostream* os) {
    *os << "(" << r.x << ", " << r.y << ", " << r.width << ", " << r.height << ")";
}

}  // namespace engine

namespace engine::testing {

/// Sets a node's rectangle values in one call.
inline void Place(GameObject& node, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 position,
                  Vector2 sizeDelta) {
    RectTransform& rect = node.Transform();
    rect.SetAnchorMin(anchorMin);
    rect.SetAnchorMax(anchorMax);
    rect.SetPivot(pivot);
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(sizeDelta);
}

/// A node stretched over its whole parent.
inline void Stretch(GameObject& node) {
    Place(node, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
}

/// A fixed-size node whose bottom-left corner sits at `bottomLeft` of its parent's bottom-left corner.
inline void PlaceAt(GameObject& node, Vector2 bottomLeft, Vector2 size) {
    Place(node, {0, 0}, {0, 0}, {0, 0}, bottomLeft, size);
}

inline std::string Describe(const Rect& r) {
    std::ostringstream text;
    text << "(" << r.x << ", " << r.y << ", " << r.width << ", " << r.height << ")";
    return text.str();
}

}  // namespace engine::testing
