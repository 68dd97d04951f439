#pragma once

#include <span>
#include <vector>

#include "engine/ui/ILayoutElement.h"

namespace engine {

class GameObject;

/// Reading a node's combined layout sizes from all its enabled ILayoutElement components.
namespace LayoutUtility {

/// min ≥ 0, preferred ≥ min, flexible ≥ 0 (defaults 0, 0, 0).
LayoutSizes GetSizes(const GameObject& node, int axis, Vector2 currentSize);
/// The same over a node's elements already found (enabled ones only).
LayoutSizes Combine(std::span<const ILayoutElement* const> elements, int axis, Vector2 currentSize);
/// Whether a LayoutElement on the node asks layout groups to leave it alone.
bool IgnoresLayout(const GameObject& node);
/// The children a layout group arranges: active ones that do not ignore layout, in sibling order.
std::vector<GameObject*> LayoutChildren(const GameObject& node);

}  // namespace LayoutUtility

}  // namespace engine
