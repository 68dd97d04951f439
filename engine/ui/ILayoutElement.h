#pragma once

#include "engine/scene/Vector2.h"

namespace engine {

/// Sizes a layout element asks for along one axis. A negative value means "no opinion"; the layout
/// then takes another element's value on the same node, or 0.
struct LayoutSizes {
    float min = -1.0f;
    float preferred = -1.0f;
    float flexible = -1.0f;
};

/// Implemented by components that have a natural size (text, images, layout groups, LayoutElement).
/// Asked during layout rebuilds only. Main thread only.
class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    /// Sizes along `axis` (0 = width, 1 = height). `currentSize` is the node's size now: text asked for
    /// its height wraps at that width.
    virtual LayoutSizes GetLayoutSizes(int axis, Vector2 currentSize) const = 0;
    /// Higher priority wins; equal priorities take the largest value.
    virtual int LayoutPriority() const { return 0; }
    /// The most the node may prefer along `axis` (below 0: no limit); the smallest limit on a node wins,
    /// and the minimum still wins over it.
    virtual float MaxSize(int) const { return -1.0f; }
};

}  // namespace engine
