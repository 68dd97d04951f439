#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Vector2.h"

namespace engine {

/// Where a canvas draws. This toolkit has no 3D camera: ScreenSpaceCamera (what the game's canvases
/// ask for) lays out and draws exactly like ScreenSpaceOverlay, so world space equals screen pixels.
enum class RenderMode : std::uint8_t { ScreenSpaceOverlay, ScreenSpaceCamera };

/// Makes its object the root of a drawn UI tree. A root canvas (no canvas above it) covers the screen:
/// its rectangle is the screen size ÷ its CanvasScaler's scale factor, whatever its RectTransform says.
/// Root canvases draw in ascending sorting order (ties: the one enabled first below); a canvas nested in
/// another draws inline with its parent and its sorting order is not consulted. Pointers reach a root
/// canvas only when it also has a GraphicRaycaster. Main thread only.
class Canvas : public Component {
public:
    int SortingOrder() const { return m_SortingOrder; }
    void SetSortingOrder(int order) { m_SortingOrder = order; }
    RenderMode GetRenderMode() const { return m_RenderMode; }
    void SetRenderMode(RenderMode mode) { m_RenderMode = mode; }

    /// No enabled canvas on any ancestor.
    bool IsRootCanvas() const;
    /// Screen pixels per UI unit on a screen of `screenSize` (the scaler's, else 1).
    float ScaleFactorFor(Vector2 screenSize) const;
    /// The same on the current Screen.
    float ScaleFactor() const;
    /// The canvas's size in UI units on the current Screen.
    Vector2 Size() const;
    /// The scaler's reference pixels per unit, else 100.
    float ReferencePixelsPerUnit() const;

    /// The live root canvases, back to front (ascending sorting order). Pointers valid for this call only.
    static std::vector<Canvas*> RootCanvasesInOrder();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    int m_SortingOrder = 0;
    RenderMode m_RenderMode = RenderMode::ScreenSpaceOverlay;
    std::uint64_t m_EnableSequence = 0;
};

}  // namespace engine
