#pragma once

#include "engine/render/Color.h"
#include "engine/render/DrawList.h"
#include "engine/scene/Component.h"
#include "engine/scene/Vector2.h"
#include "engine/tween/IAlphaTarget.h"
#include "engine/ui/UiDrawContext.h"

namespace engine {

/// Base of everything a canvas draws: a colour, whether pointer raycasts can hit it, and how it turns
/// into triangles. The canvas renderer asks each active graphic, in hierarchy order, to append itself to
/// the frame's DrawList; the event system asks it whether a screen point hits it. Fades drive the colour's
/// alpha through IAlphaTarget. Main thread only.
class Graphic : public Component, public IAlphaTarget {
public:
    /// The tint (white: the picture as it is). Types qualified because this class names a member Color.
    engine::Color Color() const { return m_Color; }
    void SetColor(engine::Color color) { m_Color = color; }

    /// Whether the raycaster considers this graphic at all (off: pointers pass through it).
    bool RaycastTarget() const { return m_RaycastTarget; }
    void SetRaycastTarget(bool target) { m_RaycastTarget = target; }

    /// A multiplier on the colour as drawn, kept apart from Color() so controls can show their state
    /// (pressed, disabled, a toggle's checkmark hidden) without overwriting the colour views set.
    engine::Color TintColor() const { return m_Tint; }
    void SetTintColor(engine::Color tint) { m_Tint = tint; }

    /// The colour's alpha.
    float Alpha() const override { return m_Color.a; }
    void SetAlpha(float alpha) override { m_Color.a = alpha; }

    /// Appends this graphic's triangles in screen pixels. Called during the Render phase (or an off-screen
    /// render) with the node's placement; the default fills the rectangle with the colour.
    virtual void PopulateDrawList(DrawList& list, const UiDrawContext& context);

    /// Whether a screen point (pixels, origin bottom-left) hits this graphic, once the raycaster has
    /// checked masks, groups and raycastTarget. The default: inside its rectangle.
    virtual bool HitTest(Vector2 screenPoint) const;

protected:
    Graphic() = default;

private:
    engine::Color m_Color = engine::Color::White();
    engine::Color m_Tint = engine::Color::White();
    bool m_RaycastTarget = true;
};

}  // namespace engine
