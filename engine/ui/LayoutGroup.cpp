/*
 * Holds what layout containers share: settings that mark the node when they change, the totals a
 * parent reads, and the arithmetic that places a child. A rebuild stores the totals for an axis
 * first and places the children afterwards. A hash of the arranged children, kept from the last
 * rebuild, shows when that set has changed.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/LayoutUtility.h"

namespace engine {

void LayoutGroup::SetPadding(RectOffset padding) {
    // Setting an equal value returns early, so it does not mark the node and cause a rebuild.
    if (m_Padding == padding) return;
    m_Padding = padding;
    SetDirty();
}

void LayoutGroup::SetChildAlignment(TextAnchor alignment) {
    if (m_ChildAlignment == alignment) return;
    m_ChildAlignment = alignment;
    SetDirty();
}

LayoutSizes LayoutGroup::GetLayoutSizes(int axis, Vector2) const {
    return m_Totals[axis == 0 ? 0 : 1];
}

// The remembered value starts at 0, which a childless node does not hash to, so even an empty
// group reports a change until it has been laid out once.
bool LayoutGroup::ChildrenChanged(const GameObject& node) const {
    return Signature(node) != m_ChildSignature;
}

void LayoutGroup::RememberChildren(const GameObject& node) {
    m_ChildSignature = Signature(node);
}

void LayoutGroup::OnEnable() {
    SetDirty();
}

void LayoutGroup::OnDisable() {
    SetDirty();
}

void LayoutGroup::SetDirty() {
    Transform().MarkChanged();
}

float LayoutGroup::StartOffset(int axis, float requiredSpaceWithoutPadding, const Rect& rect) const {
    float padding = axis == 0 ? m_Padding.Horizontal() : m_Padding.Vertical();
    float available = axis == 0 ? rect.width : rect.height;
    // A width of 200, content of 120 and padding of 10 left and 20 in total leave a surplus of 60.
    // At an alignment of 0.5 the content starts at 10 + 30 = 40.
    float surplus = available - (requiredSpaceWithoutPadding + padding);
    return (axis == 0 ? m_Padding.left : m_Padding.top) + surplus * AlignmentOnAxis(axis);
}

float LayoutGroup::AlignmentOnAxis(int axis) const {
    return axis == 0 ? HorizontalFraction(m_ChildAlignment) : FractionFromTop(m_ChildAlignment);
}

void LayoutGroup::SetChildAlongAxis(GameObject& child, int axis, float position) {
    float size = axis == 0 ? child.Transform().SizeDelta().x : child.Transform().SizeDelta().y;
    SetChildAlongAxis(child, axis, position, size);
}

void LayoutGroup::SetChildAlongAxis(GameObject& child, int axis, float position, float size) {
    // Children are anchored at the group's top-left corner; positions grow right and down from there.
    RectTransform& transform = child.Transform();
    transform.SetAnchorMin({0.0f, 1.0f});
    transform.SetAnchorMax({0.0f, 1.0f});
    Vector2 sizeDelta = transform.SizeDelta();
    Vector2 anchored = transform.AnchoredPosition();
    Vector2 pivot = transform.Pivot();
    // The anchored position is that of the pivot, and y grows upwards. Position 10, size 50 and
    // pivot 0.5 give x = 35 on axis 0 and y = -35 on axis 1.
    if (axis == 0) {
        sizeDelta.x = size;
        anchored.x = position + size * pivot.x;
    } else {
        sizeDelta.y = size;
        anchored.y = -position - size * (1.0f - pivot.y);
    }
    transform.SetSizeDelta(sizeDelta);
    transform.SetAnchoredPosition(anchored);
}

void LayoutGroup::SetTotals(int axis, float min, float preferred, float flexible) {
    m_Totals[axis == 0 ? 0 : 1] = {min, preferred, flexible};
}

std::uint64_t LayoutGroup::Signature(const GameObject& node) {
    // Order-sensitive hash of who the laid-out children are.
    std::uint64_t hash = 1469598103934665603ull;
    for (std::size_t i = 0; i < node.ChildCount(); ++i) {
        GameObject& child = node.Child(i);
        // LayoutRebuilder does not hand these children to a group either, so the hash follows the
        // ones that are really arranged.
        if (!child.ActiveSelf() || child.IsMarkedForDestroy() || LayoutUtility::IgnoresLayout(child))
            continue;
        Handle<GameObject> handle(child);
        hash = (hash ^ handle.Id().slot) * 1099511628211ull;
        hash = (hash ^ handle.Id().generation) * 1099511628211ull;
    }
    return hash ^ node.ChildCount();
}

}  // namespace engine
