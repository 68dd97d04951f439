/*
 * Turns the active UI tree into a draw list each frame and sends the renderer only what changed.
 * RenderFrame walks the root canvases into m_Building, compares that list with m_Frame, adds the
 * differences to m_Damage and swaps the two lists. DrawPending then spends the damage, called
 * either straight from RenderFrame or later through the renderer's before-read hook. RenderSubtree
 * shares the same walk but fills a list of its own, so the screen's frame and damage stay
 * untouched.
 */
#include "engine/ui/CanvasRenderer.h"

#include <exception>

#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/render/DrawListDiff.h"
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
    // Zero alpha skips only this node's own graphics. The children are still visited, because a
    // CanvasGroup below that ignores its parents can be visible again.
    if (node.alpha > 0.0f) {
        UiDrawContext context = node.DrawContext();
        for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
            auto* graphic = dynamic_cast<Graphic*>(&object.ComponentAt(i));
            if (graphic == nullptr || !graphic->Enabled()) continue;
            context.tint = graphic->TintColor();
            // A throwing graphic costs only itself: the loop goes on with the next component, and
            // whatever it had appended before the throw is not removed here.
            try {
                graphic->PopulateDrawList(list, context);
            } catch (...) {
                Debug::LogException(std::current_exception());
            }
        }
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        GameObject& child = object.Child(i);
        // Testing ActiveSelf is enough, since the walk reaches a child only through parents it has
        // already entered.
        if (child.ActiveSelf()) Walk(list, child, UiSpace::Child(node, child));
    }
}
}  // namespace

CanvasRenderer::CanvasRenderer(FrameLoop& loop, IRenderer* renderer) : m_Loop(loop), m_Renderer(nullptr) {
    ENGINE_ASSERT(g_CurrentRenderer == nullptr, "only one CanvasRenderer may exist at a time");
    g_CurrentRenderer = this;
    // m_Renderer was initialised to null, so this first call has no earlier renderer to unhook.
    SetRenderer(renderer);
    m_PhaseId = m_Loop.AddPhaseCallback(FramePhase::Render, [this] { RenderFrame(); });
}

CanvasRenderer::~CanvasRenderer() {
    // The hook captures this object, so it is cleared while the renderer is still alive; otherwise
    // a later read would call into a destroyed CanvasRenderer.
    SetRenderer(nullptr);
    m_Loop.RemovePhaseCallback(m_PhaseId);
    g_CurrentRenderer = nullptr;
}

void CanvasRenderer::SetRenderer(IRenderer* renderer) {
    // The outgoing renderer is called here, so it must still exist when it is replaced.
    if (m_Renderer != nullptr) m_Renderer->SetBeforeRead({});
    m_Renderer = renderer;
    if (m_Renderer != nullptr) m_Renderer->SetBeforeRead([this] { DrawPending(); });
    // A new renderer holds none of the frame.
    m_Damage.AddAll();
}

CanvasRenderer* CanvasRenderer::Current() {
    return g_CurrentRenderer;
}

void CanvasRenderer::PopulateSubtree(DrawList& list, GameObject& root, const UiNode& rootNode) {
    Walk(list, root, rootNode);
}

void CanvasRenderer::RenderFrame() {
    m_Building.Clear();
    Vector2 screen = Screen::Size();
    for (Canvas* canvas : Canvas::RootCanvasesInOrder()) {
        GameObject& root = canvas->Owner();
        Walk(m_Building, root, UiSpace::Root(root, screen));
    }
    // A new size or clear colour can affect every pixel, so the list comparison is skipped and the
    // whole screen is marked.
    if (Screen::Width() != m_Width || Screen::Height() != m_Height || !(m_Clear == m_FrameClear)) {
        m_Width = Screen::Width();
        m_Height = Screen::Height();
        m_FrameClear = m_Clear;
        m_Damage.AddAll();
    } else {
        // Must run before the swap: m_Frame and m_Versions still describe the previous frame here.
        // Damage is added to what is already there, so frames not yet drawn on demand keep theirs.
        AddDamage(m_Frame, m_Versions, m_Building, m_Damage);
    }
    std::swap(m_Frame, m_Building);
    m_Versions = TextureVersions(m_Frame);
    // Dropping the damage loses nothing, because SetRenderer marks everything when a renderer
    // arrives.
    if (m_Renderer == nullptr) {
        m_Damage.Clear();
        return;
    }
    if (!m_DrawOnDemand || !m_Renderer->KeepsFrame()) DrawPending();
}

void CanvasRenderer::DrawPending() {
    if (m_Renderer == nullptr) return;
    // Textures rewritten since the frame was built show their pixels as they are now.
    AddTextureDamage(m_Frame, m_Versions, m_Damage);
    // Checked before the early return below, so a renderer that lost its pixels gets a full redraw
    // even when the lists are identical.
    if (m_Renderer->TakeFrameLost()) m_Damage.AddAll();
    if (m_Damage.None()) return;
    const int width = Screen::Width(), height = Screen::Height();
    // Redrawing regions relies on the renderer still holding the rest of the picture at the
    // current size; if either condition fails, the whole frame is drawn.
    const bool whole = m_FullRedraw || m_Damage.All() || !m_Renderer->KeepsFrame() ||
                       m_Renderer->Width() != width || m_Renderer->Height() != height;
    if (whole) {
        m_Renderer->BeginFrame(width, height, m_Clear);
        m_Renderer->Draw(m_Frame);
        m_Renderer->EndFrame();
        // Both factors are widened before multiplying, so the product cannot overflow int. A whole
        // 720 × 1280 frame adds 921600.
        m_RedrawnPixels += static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height);
    } else {
        std::vector<PixelRect> regions = m_Damage.Rectangles(width, height);
        m_Renderer->RedrawRegions(m_Frame, regions, m_Clear);
        for (const PixelRect& region : regions) m_RedrawnPixels += static_cast<std::uint64_t>(region.Area());
    }
    ++m_Draws;
    m_Damage.Clear();
    // Versions are taken again because a texture may have been rewritten between building and
    // drawing; with the old ones the next comparison would count that rewrite as damage a second
    // time.
    m_Versions = TextureVersions(m_Frame);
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
    // With a 720 × 1280 screen and a 200 × 100 target the default origin is (260, 590), which puts
    // the screen's centre in the target's centre.
    Vector2 origin =
        options.origin.value_or(Vector2{(screen.x - static_cast<float>(target.Width())) * 0.5f,
                                        (screen.y - static_cast<float>(target.Height())) * 0.5f});
    // The translation is applied after the node's own transform, in screen pixels, so the origin
    // point lands on (0, 0). The clip is in the same space and has to move by the same amount.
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
