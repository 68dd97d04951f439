#include "engine/ui/CanvasRenderer.h"

#include <exception>

#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/render/IRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiNode.h"

namespace engine {

namespace {
CanvasRenderer* g_CurrentRenderer = nullptr;

void Walk(DrawList& list, GameObject& object, const UiNode& node) {
    // A mask with no area hides its whole subtree.
    if (node.clip && (node.clip->width <= 0.0f || node.clip->height <= 0.0f)) return;
    if (node.alpha > 0.0f) {
        UiDrawContext context = node.DrawContext();
        for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
            auto* graphic = dynamic_cast<Graphic*>(&object.ComponentAt(i));
            if (graphic == nullptr || !graphic->Enabled()) continue;
            context.tint = graphic->TintColor();
            try {
                graphic->PopulateDrawList(list, context);
            } catch (...) {
                Debug::LogException(std::current_exception());
            }
        }
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        GameObject& child = object.Child(i);
        if (child.ActiveSelf()) Walk(list, child, UiSpace::Child(node, child));
    }
}
}  // namespace

CanvasRenderer::CanvasRenderer(FrameLoop& loop, IRenderer* renderer) : m_Loop(loop), m_Renderer(renderer) {
    ENGINE_ASSERT(g_CurrentRenderer == nullptr, "only one CanvasRenderer may exist at a time");
    g_CurrentRenderer = this;
    m_PhaseId = m_Loop.AddPhaseCallback(FramePhase::Render, [this] { RenderFrame(); });
}

CanvasRenderer::~CanvasRenderer() {
    m_Loop.RemovePhaseCallback(m_PhaseId);
    g_CurrentRenderer = nullptr;
}

CanvasRenderer* CanvasRenderer::Current() {
    return g_CurrentRenderer;
}

void CanvasRenderer::PopulateSubtree(DrawList& list, GameObject& root, const UiNode& rootNode) {
    Walk(list, root, rootNode);
}

void CanvasRenderer::RenderFrame() {
    m_Frame.Clear();
    Vector2 screen = Screen::Size();
    for (Canvas* canvas : Canvas::RootCanvasesInOrder()) {
        GameObject& root = canvas->Owner();
        Walk(m_Frame, root, UiSpace::Root(root, screen));
    }
    if (m_Renderer == nullptr) return;
    m_Renderer->BeginFrame(Screen::Width(), Screen::Height(), m_Clear);
    m_Renderer->Draw(m_Frame);
    m_Renderer->EndFrame();
}

bool RenderSubtree(GameObject& root, Texture& target, const RenderSubtreeOptions& options) {
    CanvasRenderer* canvasRenderer = CanvasRenderer::Current();
    IRenderer* renderer = canvasRenderer != nullptr ? canvasRenderer->Renderer() : nullptr;
    if (renderer == nullptr) {
        Debug::LogError("RenderSubtree: no renderer to draw '" + root.Name() + "' with");
        return false;
    }
    // The Layout phase skips inactive subtrees; a camera kept switched off is laid out here.
    if (!root.ActiveInHierarchy()) LayoutRebuilder::ForceRebuild(root);
    UiNode node;
    if (GameObject* parent = root.Parent()) {
        // Placed where it sits, but nothing above it (a hidden group, a mask) changes how it looks.
        UiNode parentNode = UiSpace::Resolve(*parent);
        parentNode.alpha = 1.0f;
        parentNode.clip.reset();
        node = UiSpace::Child(parentNode, root);
    } else {
        node = UiSpace::Root(root, Screen::Size());
    }
    Vector2 screen = Screen::Size();
    Vector2 origin =
        options.origin.value_or(Vector2{(screen.x - static_cast<float>(target.Width())) * 0.5f,
                                        (screen.y - static_cast<float>(target.Height())) * 0.5f});
    node.toScreen = Affine2D::Translation(origin * -1.0f) * node.toScreen;
    if (node.clip)
        node.clip =
            Rect{node.clip->x - origin.x, node.clip->y - origin.y, node.clip->width, node.clip->height};
    DrawList list;
    Walk(list, root, node);
    renderer->RenderToTarget(list, target, options.clear);
    return true;
}

}  // namespace engine
