/*
 * Lays out a subtree by flattening it into a list and running passes over that list, once for
 * widths and once for heights. On each axis the rects are computed, sizes are gathered from the
 * leaves up, and then fitters and groups write transforms from the top down. The passes share the
 * node list, so each relies on the rects and sizes left by the one before. The same code also
 * finds the node from which such a rebuild has to start.
 */
#include "engine/ui/LayoutRebuilder.h"

#include <cstdint>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiNode.h"
#include "engine/ui/detail/ForEachComponent.h"

namespace engine {

namespace {
bool HasEnabledGroup(const GameObject& node) {
    return detail::FirstEnabled<LayoutGroup>(node) != nullptr;
}

// A scroll view sized by its content must be laid out again when its content changes.
bool SizedByContent(const GameObject& node) {
    const auto* scroll = detail::FirstEnabled<ScrollRect>(node);
    return scroll != nullptr && scroll->FitContent();
}

bool HasController(const GameObject& node) {
    return HasEnabledGroup(node) || detail::FirstEnabled<ContentSizeFitter>(node) != nullptr;
}

// One rebuild over a subtree. The tree is read once into a flat list in breadth-first order, so every
// node's active children are contiguous and come after it: forward order visits parents first (the
// placement passes), reverse order children first (the size passes). Reading each node's components
// once keeps the casts out of the passes.
class Rebuild {
public:
    // The parent's size is read once, since the rebuild does not lay out anything above the root.
    explicit Rebuild(GameObject& root) {
        Collect(root);
        m_ParentSize = UiSpace::ParentRect(root).Size();
    }

    // Widths are finished before heights, and the rects are computed afresh for the second axis
    // because the first one has moved and resized nodes. The child signatures are stored last, so
    // the next check compares against what was just laid out.
    void Run() {
        for (int axis = 0; axis < 2; ++axis) {
            ComputeRects();
            Inputs(axis);
            Placements(axis);
        }
        for (Node& node : m_Nodes) {
            if (node.group != nullptr) node.group->RememberChildren(*node.object);
        }
    }

private:
    // Links are indices rather than pointers, because the list grows while it is being built and
    // its storage may move. Children and elements are ranges given by a first index and a count.
    struct Node {
        GameObject* object = nullptr;
        std::uint32_t parent = 0;
        std::uint32_t firstChild = 0, childCount = 0;
        std::uint32_t firstElement = 0, elementCount = 0;
        LayoutGroup* group = nullptr;
        ContentSizeFitter* fitter = nullptr;
        bool arranged = true;  // a parent's group places it (not ignoring layout, not being destroyed)
        Rect rect;
        LayoutSizes sizes;  // combined, along the current axis
    };

    void Collect(GameObject& root) {
        Node top;
        top.object = &root;
        m_Nodes.push_back(top);
        // The list doubles as the queue, so its size is read again on each turn. For a root R with
        // children A and B, and C under A, the order is R, A, B, C: R's children start at 1 with
        // count 2, A's at 3 with count 1.
        for (std::uint32_t i = 0; i < m_Nodes.size(); ++i) {
            Read(i);
            GameObject& object = *m_Nodes[i].object;
            m_Nodes[i].firstChild = static_cast<std::uint32_t>(m_Nodes.size());
            for (std::size_t c = 0; c < object.ChildCount(); ++c) {
                GameObject& child = object.Child(c);
                // Skipping an inactive child leaves out its whole subtree, as its own children are
                // then never queued.
                if (!child.ActiveSelf()) continue;
                Node node;
                node.object = &child;
                node.parent = i;
                m_Nodes.push_back(node);
            }
            m_Nodes[i].childCount = static_cast<std::uint32_t>(m_Nodes.size()) - m_Nodes[i].firstChild;
        }
    }

    // Finishes one node before the next is read, which keeps that node's elements contiguous in
    // m_Elements. Disabled components are left out here, so the later passes need not check for
    // them.
    void Read(std::uint32_t index) {
        Node& node = m_Nodes[index];
        node.firstElement = static_cast<std::uint32_t>(m_Elements.size());
        node.arranged = !node.object->IsMarkedForDestroy();
        const GameObject& object = *node.object;
        for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
            Component& component = object.ComponentAt(i);
            if (!component.Enabled()) continue;
            if (auto* fitter = dynamic_cast<ContentSizeFitter*>(&component)) {
                if (node.fitter == nullptr) node.fitter = fitter;
                continue;
            }
            auto* element = dynamic_cast<const ILayoutElement*>(&component);
            if (element == nullptr) continue;
            m_Elements.push_back(element);
            // The first enabled group becomes the one that arranges the children; as an element it
            // also reports its totals for this node.
            if (auto* group = dynamic_cast<LayoutGroup*>(&component);
                group != nullptr && node.group == nullptr) {
                node.group = group;
            } else if (auto* own = dynamic_cast<const LayoutElement*>(element);
                       own != nullptr && own->IgnoreLayout()) {
                // The node stays in the list, so its own subtree is still laid out; only its
                // parent's group passes over it.
                node.arranged = false;
            }
        }
        node.elementCount = static_cast<std::uint32_t>(m_Elements.size()) - node.firstElement;
    }

    void ComputeRects() {
        m_Nodes[0].rect = UiSpace::Resolve(*m_Nodes[0].object).rect;
        // Forward order matters: each rect is derived from the parent's size, which has to be
        // known already.
        for (std::size_t i = 1; i < m_Nodes.size(); ++i) {
            m_Nodes[i].rect =
                RectLayout::LocalRect(m_Nodes[i].object->Transform(), m_Nodes[m_Nodes[i].parent].rect.Size());
        }
    }

    LayoutSizes SizesOf(const Node& node, int axis) const {
        std::span<const ILayoutElement* const> elements(m_Elements.data() + node.firstElement,
                                                        node.elementCount);
        return LayoutUtility::Combine(elements, axis, node.rect.Size());
    }

    // The result views one shared buffer and holds only until the next call, so it is passed
    // straight to a group and must not be kept.
    std::span<const LayoutChild> Children(const Node& node) {
        m_Scratch.clear();
        for (std::uint32_t c = node.firstChild; c < node.firstChild + node.childCount; ++c) {
            if (m_Nodes[c].arranged) m_Scratch.push_back({m_Nodes[c].object, m_Nodes[c].sizes});
        }
        return m_Scratch;
    }

    // Runs backwards so that the children's sizes are ready when their group adds them up. The
    // group must compute its totals before SizesOf, which reads them back through the group's role
    // as an element.
    void Inputs(int axis) {
        for (std::size_t i = m_Nodes.size(); i-- > 0;) {
            Node& node = m_Nodes[i];
            if (node.group != nullptr) node.group->CalculateLayoutInput(axis, Children(node), node.rect);
            node.sizes = SizesOf(node, axis);
        }
    }

    void Placements(int axis) {
        for (std::size_t i = 0; i < m_Nodes.size(); ++i) {
            Node& node = m_Nodes[i];
            Vector2 parentSize = i == 0 ? m_ParentSize : m_Nodes[node.parent].rect.Size();
            RectTransform& transform = node.object->Transform();
            // The parent's group may just have moved or resized this node.
            if (i > 0) node.rect = RectLayout::LocalRect(transform, parentSize);
            // The fitter acts before the node's own group, so the children are placed in the
            // fitted rect. Sizes are combined again here because the rect may have changed since
            // the size pass.
            if (node.fitter != nullptr &&
                node.fitter->Fit(axis) != ContentSizeFitter::FitMode::Unconstrained) {
                LayoutSizes sizes = SizesOf(node, axis);
                float size = node.fitter->Fit(axis) == ContentSizeFitter::FitMode::MinSize ? sizes.min
                                                                                           : sizes.preferred;
                RectLayout::SetSizeWithCurrentAnchors(transform, axis, size, parentSize);
                node.rect = RectLayout::LocalRect(transform, parentSize);
            }
            if (node.group != nullptr) node.group->SetLayout(axis, Children(node), node.rect);
        }
    }

    std::vector<Node> m_Nodes;
    std::vector<const ILayoutElement*> m_Elements;
    std::vector<LayoutChild> m_Scratch;
    Vector2 m_ParentSize;
};

void ClearDirty(GameObject& node) {
    node.Transform().ClearDirty();
    for (std::size_t i = 0; i < node.ChildCount(); ++i) ClearDirty(node.Child(i));
}
}  // namespace

// The marks are cleared after the run, so those set on the subtree while it was being laid out go
// too.
void LayoutRebuilder::ForceRebuild(GameObject& root) {
    Rebuild(root).Run();
    ClearDirty(root);
}

void LayoutRebuilder::MarkLayoutForRebuild(GameObject& node) {
    node.Transform().MarkChanged();
}

// Climbs while each parent has a group or is a scroll view sized by its content, and stops at the
// first that is neither. For a label in a row group in a column group in a plain panel the result
// is the column. A fitter counts only on the node itself, so a parent with nothing but a fitter
// ends the climb.
GameObject* LayoutRebuilder::LayoutRootFor(GameObject& node) {
    GameObject* root = HasController(node) ? &node : nullptr;
    for (GameObject* parent = node.Parent();
         parent != nullptr && (HasEnabledGroup(*parent) || SizedByContent(*parent));
         parent = parent->Parent()) {
        root = parent;
    }
    return root;
}

}  // namespace engine
