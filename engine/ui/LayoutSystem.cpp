/*
 * Finds the nodes that need layout in a frame and rebuilds the subtrees they belong to. It hooks
 * into the frame loop's Layout phase, walks the active scene tree, turns changed nodes into layout
 * roots and rebuilds each outermost root once. While it lives, it also supplies the functions
 * through which local positions are read and written elsewhere.
 */
#include "engine/ui/LayoutSystem.h"

#include <unordered_set>
#include <vector>

#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneWorld.h"
#include "engine/tween/LocalPositionAccess.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/detail/ForEachComponent.h"

namespace engine {

namespace {
bool g_Live = false;

Vector2 GetLocal(const GameObject& object) {
    return RectTransformUtility::LocalPosition(object);
}
void SetLocal(GameObject& object, Vector2 position) {
    RectTransformUtility::SetLocalPosition(object, position);
}

// A group is also asked about its children, because a change in that set need not have marked the
// group's own node.
bool NeedsLayout(const GameObject& node) {
    if (node.Transform().IsDirty()) return true;
    bool changed = false;
    detail::ForEachComponent<LayoutGroup>(node, [&](LayoutGroup& group) {
        changed = changed || (group.Enabled() && group.ChildrenChanged(node));
    });
    return changed;
}

void CollectDirty(GameObject& node, std::vector<GameObject*>& roots) {
    if (!node.ActiveInHierarchy()) return;
    if (NeedsLayout(node)) {
        if (GameObject* root = LayoutRebuilder::LayoutRootFor(node)) roots.push_back(root);
        // Cleared even when no layout root was found; otherwise a node outside any layout would be
        // picked up again every frame.
        node.Transform().ClearDirty();
    }
    for (std::size_t i = 0; i < node.ChildCount(); ++i) CollectDirty(node.Child(i), roots);
}
}  // namespace

LayoutSystem::LayoutSystem(FrameLoop& loop) : m_Loop(loop) {
    ENGINE_ASSERT(!g_Live, "only one LayoutSystem may exist at a time");
    g_Live = true;
    SetLocalPositionAccess({GetLocal, SetLocal});
    m_PhaseId = m_Loop.AddPhaseCallback(FramePhase::Layout, [this] { RunLayout(); });
}

// Undoes the constructor's steps, so the loop no longer calls into a destroyed object and another
// system can be created.
LayoutSystem::~LayoutSystem() {
    m_Loop.RemovePhaseCallback(m_PhaseId);
    SetLocalPositionAccess({nullptr, nullptr});
    g_Live = false;
}

int LayoutSystem::RunLayout() {
    SceneWorld* world = SceneWorld::Current();
    if (world == nullptr) return 0;
    std::vector<GameObject*> roots;
    world->ForEachRoot([&](GameObject& root) { CollectDirty(root, roots); });
    if (roots.empty()) return 0;
    // Holds all the roots before any is rebuilt, so an outer root is recognised wherever it stands
    // in the list. If two children name R and another names S inside R, S is skipped, R is rebuilt
    // once and the result is 1.
    std::unordered_set<const GameObject*> marked(roots.begin(), roots.end());
    std::unordered_set<const GameObject*> done;
    int rebuilt = 0;
    for (GameObject* root : roots) {
        // A root inside another root's subtree is rebuilt with it; several dirty children may name one root.
        bool nested = false;
        for (GameObject* ancestor = root->Parent(); ancestor != nullptr && !nested;
             ancestor = ancestor->Parent()) {
            nested = marked.contains(ancestor);
        }
        if (nested || !done.insert(root).second) continue;
        LayoutRebuilder::ForceRebuild(*root);
        ++rebuilt;
    }
    return rebuilt;
}

}  // namespace engine
