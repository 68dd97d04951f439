/*
 * Measures and places a row or column of children, one axis at a time. CalculateLayoutInput adds
 * the children up into the group's totals, and SetLayout later shares out the real size using
 * those totals. Both take each child's sizes from GetChildSizes, so measuring and placing agree.
 * Along the stacking direction sizes add up; across it the children overlap in extent and only the
 * largest counts.
 */
#include "engine/ui/LinearLayoutGroup.h"

#include <algorithm>

#include "engine/scene/GameObject.h"

namespace engine {

template <LayoutDirection Direction>
typename LinearLayoutGroup<Direction>::ChildSizes LinearLayoutGroup<Direction>::GetChildSizes(
    const LayoutChild& child, int axis) const {
    bool control = axis == 0 ? m_ControlWidth : m_ControlHeight;
    bool expand = axis == 0 ? m_ExpandWidth : m_ExpandHeight;
    ChildSizes sizes{};
    if (!control) {
        // An uncontrolled child keeps its own size and asks for nothing more.
        Vector2 own = child.object->Transform().SizeDelta();
        sizes.min = axis == 0 ? own.x : own.y;
        sizes.preferred = sizes.min;
        sizes.flexible = 0.0f;
    } else {
        sizes = {child.sizes.min, child.sizes.preferred, child.sizes.flexible};
    }
    // Expansion raises the flexible share to at least 1 and keeps a larger one. It also applies to
    // uncontrolled children: their slot grows while their own size stays.
    if (expand) sizes.flexible = std::max(sizes.flexible, 1.0f);
    return sizes;
}

template <LayoutDirection Direction>
void LinearLayoutGroup<Direction>::CalculateLayoutInput(int axis, std::span<const LayoutChild> children,
                                                        const Rect&) {
    RectOffset padding = Padding();
    float combinedPadding = axis == 0 ? padding.Horizontal() : padding.Vertical();
    // True for the width of a vertical group and the height of a horizontal one.
    bool acrossStack = kVertical != (axis == 1);
    float totalMin = combinedPadding, totalPreferred = combinedPadding, totalFlexible = 0.0f;
    for (const LayoutChild& child : children) {
        ChildSizes sizes = GetChildSizes(child, axis);
        if (acrossStack) {
            totalMin = std::max(sizes.min + combinedPadding, totalMin);
            totalPreferred = std::max(sizes.preferred + combinedPadding, totalPreferred);
            totalFlexible = std::max(sizes.flexible, totalFlexible);
        } else {
            totalMin += sizes.min + m_Spacing;
            totalPreferred += sizes.preferred + m_Spacing;
            totalFlexible += sizes.flexible;
        }
    }
    if (!acrossStack && !children.empty()) {
        // The loop adds spacing after the last child too, so one is taken back. Two children of 40
        // with spacing 10 and padding 20 give 20 + 50 + 50 - 10 = 110. Without children there is
        // nothing to take back.
        totalMin -= m_Spacing;
        totalPreferred -= m_Spacing;
    }
    SetTotals(axis, totalMin, std::max(totalMin, totalPreferred), totalFlexible);
}

template <LayoutDirection Direction>
void LinearLayoutGroup<Direction>::SetLayout(int axis, std::span<const LayoutChild> children,
                                             const Rect& rect) {
    RectOffset padding = Padding();
    float size = axis == 0 ? rect.width : rect.height;
    float combinedPadding = axis == 0 ? padding.Horizontal() : padding.Vertical();
    bool control = axis == 0 ? m_ControlWidth : m_ControlHeight;
    float alignment = AlignmentOnAxis(axis);
    bool acrossStack = kVertical != (axis == 1);

    if (acrossStack) {
        float innerSize = size - combinedPadding;
        for (const LayoutChild& entry : children) {
            GameObject* child = entry.object;
            ChildSizes sizes = GetChildSizes(entry, axis);
            // A flexible child may fill the inner size, others stop at preferred, and the minimum
            // wins over both. With an inner size of 180, min 50 and preferred 100 give 100, or 180
            // if flexible; a min of 250 gives 250 and overflows.
            float upper = sizes.flexible > 0.0f ? size : sizes.preferred;
            float required = std::clamp(innerSize, sizes.min, std::max(sizes.min, upper));
            float start = StartOffset(axis, required, rect);
            if (control) {
                SetChildAlongAxis(*child, axis, start, required);
            } else {
                float own = axis == 0 ? child->Transform().SizeDelta().x : child->Transform().SizeDelta().y;
                // The child keeps its size and is shifted within its slot: an alignment of 0
                // leaves it at the start, 1 moves it to the far end.
                SetChildAlongAxis(*child, axis, start + (required - own) * alignment);
            }
        }
        return;
    }

    // These totals must already have been calculated from the same children, or the shares below
    // will not add up to the group's size.
    LayoutSizes totals = GetLayoutSizes(axis, rect.Size());
    float position = axis == 0 ? padding.left : padding.top;
    float flexibleMultiplier = 0.0f;
    float surplus = size - totals.preferred;
    if (surplus > 0.0f) {
        if (totals.flexible == 0.0f) {
            // Nobody can take the surplus, so the block of children is aligned as a whole. Its
            // size is passed without padding.
            position = StartOffset(axis, totals.preferred - combinedPadding, rect);
        } else if (totals.flexible > 0.0f) {
            flexibleMultiplier = surplus / totals.flexible;
        }
    }
    float minToPreferred = 0.0f;
    if (totals.min != totals.preferred) {
        // Tells how far children grow from min towards preferred; the test above avoids dividing
        // by zero. Size 150 with totals 100 and 200 gives 0.5, so a child with min 20 and
        // preferred 60 gets 40.
        minToPreferred = std::clamp((size - totals.min) / (totals.preferred - totals.min), 0.0f, 1.0f);
    }
    for (const LayoutChild& entry : children) {
        GameObject* child = entry.object;
        ChildSizes sizes = GetChildSizes(entry, axis);
        float childSize = sizes.min + (sizes.preferred - sizes.min) * minToPreferred;
        childSize += sizes.flexible * flexibleMultiplier;
        if (control) {
            SetChildAlongAxis(*child, axis, position, childSize);
        } else {
            float own = axis == 0 ? child->Transform().SizeDelta().x : child->Transform().SizeDelta().y;
            SetChildAlongAxis(*child, axis, position + (childSize - own) * alignment);
        }
        // Advances by the slot, not by the child's own size, so an uncontrolled child does not
        // shift its followers.
        position += childSize + m_Spacing;
    }
}

// The member definitions live in this file and the header declares these instances extern, so
// another direction needs its own line here.
template class LinearLayoutGroup<LayoutDirection::Horizontal>;
template class LinearLayoutGroup<LayoutDirection::Vertical>;

}  // namespace engine
