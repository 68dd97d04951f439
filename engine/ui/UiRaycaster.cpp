/*
 * Hit-tests a screen point by walking the trees of root canvases from front to back, recomputing
 * node placement on the way. Run drives Walk, which recurses into the children and then hands the
 * node itself to CheckGraphics. A Search travels through both, and its hit list also tells them
 * when to stop.
 */
#include "engine/ui/UiRaycaster.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiNode.h"

namespace engine {

namespace {
// Each canvas gets its own Search, but hits refers to Run's single list, so Done holds across
// canvases.
struct Search {
    Vector2 point;
    int sortingOrder;
    bool firstOnly;
    std::vector<RaycastHit>& hits;
    bool Done() const { return firstOnly && !hits.empty(); }
};

// Tests in local space, so a rotated rect is matched by its true shape rather than its bounding
// box; without an inverse nothing is hit.
bool RectContains(const UiNode& node, Vector2 point) {
    auto inverse = node.toScreen.Inverse();
    return inverse && node.rect.Contains(inverse->Apply(point));
}

void CheckGraphics(GameObject& object, const UiNode& node, Search& search) {
    // Failing here rules out this node only: Walk has already visited the children, which may lie
    // outside this rect or block raycasts again through a group that ignores its parents.
    if (!node.blocksRaycasts || !RectContains(node, search.point)) return;
    // Several graphics on one object: the one added last is taken as on top.
    for (std::size_t i = object.ComponentCount(); i-- > 0 && !search.Done();) {
        auto* graphic = dynamic_cast<Graphic*>(&object.ComponentAt(i));
        if (graphic == nullptr || !graphic->IsActiveAndEnabled() || !graphic->RaycastTarget()) continue;
        if (!graphic->HitTest(search.point)) continue;
        search.hits.push_back({Handle<Graphic>(graphic), Handle<GameObject>(object), search.sortingOrder});
    }
}

// Front to back: children (last sibling first) before the node itself.
void Walk(GameObject& object, const UiNode& node, Search& search) {
    if (node.clip && !node.clip->Contains(search.point)) return;  // masks nest, so the subtree is clipped too
    for (std::size_t i = object.ChildCount(); i-- > 0 && !search.Done();) {
        GameObject& child = object.Child(i);
        if (!child.ActiveInHierarchy()) continue;
        Walk(child, UiSpace::Child(node, child), search);
    }
    if (!search.Done()) CheckGraphics(object, node, search);
}

std::vector<RaycastHit> Run(Vector2 point, bool firstOnly) {
    std::vector<RaycastHit> hits;
    auto canvases = Canvas::RootCanvasesInOrder();
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        GameObject& root = (*it)->Owner();
        auto* raycaster = root.GetComponent<GraphicRaycaster>();
        if (raycaster == nullptr || !raycaster->IsActiveAndEnabled()) continue;
        Search search{point, (*it)->SortingOrder(), firstOnly, hits};
        Walk(root, UiSpace::Root(root, Screen::Size()), search);
        if (search.Done()) break;
    }
    return hits;
}
}  // namespace

std::optional<RaycastHit> UiRaycaster::Raycast(Vector2 screenPoint) {
    // The search ends at the first push, so the list holds one hit at most.
    auto hits = Run(screenPoint, true);
    if (hits.empty()) return std::nullopt;
    return hits.front();
}

std::vector<RaycastHit> UiRaycaster::RaycastAll(Vector2 screenPoint) {
    return Run(screenPoint, false);
}

}  // namespace engine
