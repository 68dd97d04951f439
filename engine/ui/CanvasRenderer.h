#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/render/Color.h"
#include "engine/render/DamageRegion.h"
#include "engine/render/DrawList.h"
#include "engine/scene/Vector2.h"

namespace engine {

class FrameLoop;
class GameObject;
class IRenderer;
class Texture;
struct UiNode;

/// Draws the UI in the Render phase: root canvases in ascending sorting order, inside each its
/// graphics in hierarchy order (parents before children, earlier siblings first), each appending to one
/// DrawList with the alpha of its canvas groups and the clip of its masks; the list then goes to the
/// renderer as one frame on a screen of Screen's size. Without a renderer it still builds the list.
///
/// The list of the frame before is kept: where the new one differs (a node moved, a sprite, colour, text,
/// mask or order changed, a texture was rewritten) is the frame's damage, and a renderer that keeps its
/// frame redraws only that; a frame with no damage draws nothing. Drawn on demand, a frame's damage
/// waits until its pixels are read (the renderer's before-read hook), and consecutive frames' damages add
/// up. One at a time; create it after the loop, destroy it before. Main thread only.
class CanvasRenderer {
public:
    /// `renderer` may be null and must outlive this object (or be replaced first).
    CanvasRenderer(FrameLoop& loop, IRenderer* renderer);
    ~CanvasRenderer();
    CanvasRenderer(const CanvasRenderer&) = delete;
    CanvasRenderer& operator=(const CanvasRenderer&) = delete;

    /// The live canvas renderer, or null.
    static CanvasRenderer* Current();

    IRenderer* Renderer() const { return m_Renderer; }
    void SetRenderer(IRenderer* renderer);
    /// The colour behind every canvas.
    Color ClearColor() const { return m_Clear; }
    void SetClearColor(Color clear) { m_Clear = clear; }
    /// Draw a frame's pixels only when they are read (headless runs), rather than every frame. Only a
    /// renderer that keeps its frame waits; the others draw every frame that has damage.
    void SetDrawOnDemand(bool onDemand) { m_DrawOnDemand = onDemand; }
    /// Redraw the whole screen every frame that has damage (the reference the damaged redraw must match).
    void SetFullRedraw(bool full) { m_FullRedraw = full; }

    /// Builds one frame now and draws its damage unless drawn on demand (the Render phase calls this).
    void RenderFrame();
    /// Draws the damage not drawn yet, if any.
    void DrawPending();
    /// Pixels redrawn and draws made since creation (a draw may cover several frames on demand).
    std::uint64_t RedrawnPixels() const { return m_RedrawnPixels; }
    std::uint64_t Draws() const { return m_Draws; }
    /// What the last frame drew.
    const DrawList& LastFrame() const { return m_Frame; }

    /// Appends the graphics of `root`'s subtree placed by `rootNode`, walking even an inactive root
    /// (its descendants still need to be active). Exceptions from a graphic are logged and skipped.
    static void PopulateSubtree(DrawList& list, GameObject& root, const UiNode& rootNode);

private:
    FrameLoop& m_Loop;
    std::uint64_t m_PhaseId = 0;
    IRenderer* m_Renderer;
    Color m_Clear = Color::Black();
    bool m_DrawOnDemand = false;
    bool m_FullRedraw = false;
    DrawList m_Frame;
    DrawList m_Building;
    std::vector<std::uint64_t> m_Versions;  // of m_Frame's textures when it was compared or drawn
    DamageRegion m_Damage;
    int m_Width = 0, m_Height = 0;  // the screen m_Frame was built for
    Color m_FrameClear = Color::Black();
    std::uint64_t m_RedrawnPixels = 0;
    std::uint64_t m_Draws = 0;
};

/// How RenderSubtree frames the subtree.
struct RenderSubtreeOptions {
    /// The target's colour before drawing.
    Color clear = Color::Clear();
    /// The screen point that lands on the target's bottom-left pixel; by default the target shows the
    /// middle of the screen (screen size − target size) ÷ 2.
    std::optional<Vector2> origin;
};

/// The off-screen camera: lays out `root`'s subtree as it would sit on screen (inactive roots too, so a
/// camera object can stay switched off between renders), ignoring the groups and masks above it, and
/// renders it into `target` with the current CanvasRenderer's renderer. False, with an error log, when
/// there is no renderer. Main thread only.
bool RenderSubtree(GameObject& root, Texture& target, const RenderSubtreeOptions& options = {});

}  // namespace engine
