#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "engine/render/Rect.h"
#include "engine/scene/Component.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/RectOffset.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

class GameObject;

/// One child a layout group arranges, with its combined layout sizes along the pass's axis.
struct LayoutChild {
    GameObject* object = nullptr;
    LayoutSizes sizes;
};

/// Base of the containers that place their children (horizontal, vertical, grid). A layout group owns
/// its children's anchors, positions and (when it controls them) sizes: it writes them during the
/// Layout phase of any frame in which the group, a child or the set of children changed. It also
/// reports the size its children need, so a parent group or a ContentSizeFitter can use it.
/// Changing a setting marks the node for the next Layout phase. Main thread only.
class LayoutGroup : public Component, public ILayoutElement {
public:
    RectOffset Padding() const { return m_Padding; }
    void SetPadding(RectOffset padding);
    /// Where children sit when they do not fill the group.
    TextAnchor ChildAlignment() const { return m_ChildAlignment; }
    void SetChildAlignment(TextAnchor alignment);

    /// The totals computed by the last CalculateLayoutInput on that axis.
    LayoutSizes GetLayoutSizes(int axis, Vector2 currentSize) const override;

    /// Rebuild passes, run by LayoutRebuilder with the children to arrange (active, not ignoring layout,
    /// in sibling order) and their sizes along `axis`: first the totals this group needs, then the
    /// children's placement inside `rect` (the node's own local rectangle). Horizontal passes run
    /// before vertical ones.
    virtual void CalculateLayoutInput(int axis, std::span<const LayoutChild> children, const Rect& rect) = 0;
    virtual void SetLayout(int axis, std::span<const LayoutChild> children, const Rect& rect) = 0;

    /// True when the set of children (or their active flags) differs from the last rebuild.
    bool ChildrenChanged(const GameObject& node) const;
    /// Records the current set of children as laid out.
    void RememberChildren(const GameObject& node);

protected:
    void OnEnable() override;
    void OnDisable() override;
    /// Marks the node so the next Layout phase rebuilds it.
    void SetDirty();

    /// The offset from the padding edge at which content of `requiredSpaceWithoutPadding` starts on
    /// `axis` (measured from the left, or from the top for axis 1), honouring the alignment.
    float StartOffset(int axis, float requiredSpaceWithoutPadding, const Rect& rect) const;
    /// Alignment fraction on the axis: 0 at the left/top, 1 at the right/bottom.
    float AlignmentOnAxis(int axis) const;
    /// Places a child with its top-left anchored at `position` from the group's left/top edge; with a
    /// size, also sets its size along the axis (a controlled child).
    static void SetChildAlongAxis(GameObject& child, int axis, float position);
    static void SetChildAlongAxis(GameObject& child, int axis, float position, float size);
    void SetTotals(int axis, float min, float preferred, float flexible);

private:
    static std::uint64_t Signature(const GameObject& node);

    RectOffset m_Padding;
    TextAnchor m_ChildAlignment = TextAnchor::UpperLeft;
    std::array<LayoutSizes, 2> m_Totals{};
    std::uint64_t m_ChildSignature = 0;
};

}  // namespace engine
