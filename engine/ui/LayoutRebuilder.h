#pragma once

namespace engine {

class GameObject;

/// Runs layout controllers (layout groups, content size fitters) over a subtree: children's size needs
/// bottom-up, then placements top-down, first for widths and then for heights (heights may depend on
/// widths, as wrapped text does). The Layout phase calls it for dirty subtrees; game code calls
/// ForceRebuild when it must read laid-out sizes before the frame's Layout phase. Main thread only.
class LayoutRebuilder {
public:
    /// Lays out `root`'s subtree now (root taken as the top; its parent is not re-laid out) and clears
    /// the subtree's dirty marks.
    static void ForceRebuild(GameObject& root);
    /// Marks the node so the next Layout phase rebuilds the layout it belongs to.
    static void MarkLayoutForRebuild(GameObject& node);
    /// The node whose subtree must be rebuilt when `node` changed: the topmost of itself (when it has a
    /// layout controller) and its chain of ancestors that are layout groups; null when none is.
    static GameObject* LayoutRootFor(GameObject& node);
};

}  // namespace engine
