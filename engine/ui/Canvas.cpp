/*
 * Tracks enabled canvases in a static list of handles and works out from it which are roots and in
 * what order they come. OnEnable adds a canvas with a fresh sequence number and OnDisable takes it
 * out. Scale and size are computed on each call from the screen size and the CanvasScaler on the
 * same object.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Screen.h"

namespace engine {

namespace {
std::vector<Handle<Canvas>>& LiveCanvases() {
    static std::vector<Handle<Canvas>> canvases;
    return canvases;
}
std::uint64_t g_NextSequence = 1;
}  // namespace

bool Canvas::IsRootCanvas() const {
    for (GameObject* object = Owner().Parent(); object != nullptr; object = object->Parent()) {
        auto* canvas = object->GetComponent<Canvas>();
        // A disabled canvas higher up does not count, so a canvas below it can be a root.
        if (canvas != nullptr && canvas->Enabled()) return false;
    }
    return true;
}

float Canvas::ScaleFactorFor(Vector2 screenSize) const {
    auto* scaler = Owner().GetComponent<CanvasScaler>();
    return scaler != nullptr && scaler->Enabled() ? scaler->ScaleFactorFor(screenSize) : 1.0f;
}

float Canvas::ScaleFactor() const {
    return ScaleFactorFor(Screen::Size());
}

Vector2 Canvas::Size() const {
    float scale = ScaleFactor();
    Vector2 screen = Screen::Size();
    // A screen 1920 pixels wide at scale 2 is 960 canvas units wide.
    return {screen.x / scale, screen.y / scale};
}

float Canvas::ReferencePixelsPerUnit() const {
    auto* scaler = Owner().GetComponent<CanvasScaler>();
    return scaler != nullptr && scaler->ReferencePixelsPerUnit() > 0.0f ? scaler->ReferencePixelsPerUnit()
                                                                        : 100.0f;
}

std::vector<Canvas*> Canvas::RootCanvasesInOrder() {
    auto& live = LiveCanvases();
    // Dropping dead handles first lets the loop below use Get without a null check.
    std::erase_if(live, [](const Handle<Canvas>& handle) { return !handle.IsAlive(); });
    std::vector<Canvas*> roots;
    for (const auto& handle : live) {
        Canvas* canvas = handle.Get();
        if (canvas->IsActiveAndEnabled() && canvas->IsRootCanvas()) roots.push_back(canvas);
    }
    std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
        if (a->m_SortingOrder != b->m_SortingOrder) return a->m_SortingOrder < b->m_SortingOrder;
        // Equal sorting orders fall back to enable order, so disabling and enabling a canvas again
        // moves it behind its equals.
        return a->m_EnableSequence < b->m_EnableSequence;
    });
    return roots;
}

void Canvas::OnEnable() {
    m_EnableSequence = g_NextSequence++;
    LiveCanvases().emplace_back(this);
}

void Canvas::OnDisable() {
    Handle<Canvas> self(this);
    std::erase(LiveCanvases(), self);
}

}  // namespace engine
