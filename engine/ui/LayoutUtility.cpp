/*
 * Merges what a node's layout components ask for into one min, preferred and flexible size, and
 * picks the children a layout group should arrange. GetSizes gathers the enabled elements and
 * passes them to Combine, where one Pick per size settles competing answers by priority.
 * LayoutChildren drops the children that IgnoresLayout reports.
 */
#include "engine/ui/LayoutUtility.h"

#include <algorithm>
#include <limits>

#include "engine/scene/GameObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/detail/ForEachComponent.h"

namespace engine::LayoutUtility {

namespace {
struct Pick {
    float value;
    int priority = std::numeric_limits<int>::min();
    void Offer(float candidate, int candidatePriority) {
        // A negative size means "no answer", so it cannot displace another element's value even at
        // a higher priority.
        if (candidate < 0.0f) return;
        // A higher priority replaces the value even with a smaller one; at equal priority the
        // larger wins. Offers of 10 and 30 at priority 0, then 20 at priority 1, end at 20.
        if (candidatePriority > priority) {
            value = candidate;
            priority = candidatePriority;
        } else if (candidatePriority == priority && candidate > value) {
            value = candidate;
        }
    }
};
}  // namespace

LayoutSizes GetSizes(const GameObject& node, int axis, Vector2 currentSize) {
    std::vector<const ILayoutElement*> elements;
    for (std::size_t i = 0; i < node.ComponentCount(); ++i) {
        Component& component = node.ComponentAt(i);
        if (!component.Enabled()) continue;
        if (auto* element = dynamic_cast<const ILayoutElement*>(&component)) elements.push_back(element);
    }
    return Combine(elements, axis, currentSize);
}

LayoutSizes Combine(std::span<const ILayoutElement* const> elements, int axis, Vector2 currentSize) {
    Pick min{0.0f}, preferred{0.0f}, flexible{0.0f};
    float limit = std::numeric_limits<float>::infinity();
    for (const ILayoutElement* element : elements) {
        LayoutSizes sizes = element->GetLayoutSizes(axis, currentSize);
        int priority = element->LayoutPriority();
        min.Offer(sizes.min, priority);
        preferred.Offer(sizes.preferred, priority);
        flexible.Offer(sizes.flexible, priority);
        // The cap ignores priority: the smallest non-negative one among the elements applies.
        if (float cap = element->MaxSize(axis); cap >= 0.0f) limit = std::min(limit, cap);
    }
    // The minimum is applied after the cap and so beats it: min 50, preferred 200 and cap 40 give
    // a preferred size of 50.
    return {min.value, std::max(min.value, std::min(preferred.value, limit)), flexible.value};
}

bool IgnoresLayout(const GameObject& node) {
    bool ignore = false;
    detail::ForEachComponent<LayoutElement>(node, [&](LayoutElement& element) {
        ignore = ignore || (element.Enabled() && element.IgnoreLayout());
    });
    return ignore;
}

std::vector<GameObject*> LayoutChildren(const GameObject& node) {
    std::vector<GameObject*> children;
    children.reserve(node.ChildCount());
    for (std::size_t i = 0; i < node.ChildCount(); ++i) {
        GameObject& child = node.Child(i);
        if (child.ActiveSelf() && !child.IsMarkedForDestroy() && !IgnoresLayout(child))
            children.push_back(&child);
    }
    return children;
}

}  // namespace engine::LayoutUtility
