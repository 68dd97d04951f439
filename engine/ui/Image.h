#pragma once

#include <cstdint>
#include <memory>

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/ImageMesh.h"

namespace engine {

/// Shows a sprite (or a plain colour without one) in its rectangle: stretched (Simple), 9-sliced by the
/// sprite's border (Sliced), or cut to a fill amount horizontally, vertically or radially (Filled, as
/// countdown rings use). Its preferred size is the sprite's size in UI units. Main thread only.
class Image : public Graphic, public ILayoutElement {
public:
    enum class Type : std::uint8_t { Simple, Sliced, Filled };
    enum class FillMethod : std::uint8_t { Horizontal, Vertical, Radial360 };

    const std::shared_ptr<const Sprite>& GetSprite() const { return m_Sprite; }
    void SetSprite(std::shared_ptr<const Sprite> sprite);
    /// Shown instead of the sprite while set.
    const std::shared_ptr<const Sprite>& OverrideSprite() const { return m_Override; }
    void SetOverrideSprite(std::shared_ptr<const Sprite> sprite);
    /// The sprite drawn: the override when set, else the sprite.
    const std::shared_ptr<const Sprite>& ActiveSprite() const { return m_Override ? m_Override : m_Sprite; }

    Type GetType() const { return m_Type; }
    void SetType(Type type) { m_Type = type; }
    /// Simple and Filled: keep the sprite's aspect, fitted inside the rectangle at the pivot.
    bool PreserveAspect() const { return m_PreserveAspect; }
    void SetPreserveAspect(bool preserve) { m_PreserveAspect = preserve; }
    /// Sliced: draw the centre piece.
    bool FillCenter() const { return m_FillCenter; }
    void SetFillCenter(bool fill) { m_FillCenter = fill; }
    FillMethod GetFillMethod() const { return m_FillMethod; }
    void SetFillMethod(FillMethod method) { m_FillMethod = method; }
    /// 0..1 (clamped).
    float FillAmount() const { return m_FillAmount; }
    void SetFillAmount(float amount);
    /// Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1 right, 2 top, 3 left.
    int FillOrigin() const { return m_FillOrigin; }
    void SetFillOrigin(int origin) { m_FillOrigin = origin; }
    bool FillClockwise() const { return m_FillClockwise; }
    void SetFillClockwise(bool clockwise) { m_FillClockwise = clockwise; }
    /// Scales sliced borders (more pixels per unit: thinner borders).
    float PixelsPerUnitMultiplier() const { return m_PixelsPerUnitMultiplier; }
    void SetPixelsPerUnitMultiplier(float multiplier);

    /// Sprite pixels per UI unit: the sprite's pixelsPerUnit over the canvas's reference (100 each by
    /// default).
    float PixelsPerUnit() const;
    /// Sets the size to the sprite's size in UI units (nothing without a sprite).
    void SetNativeSize();

    LayoutSizes GetLayoutSizes(int axis, Vector2 currentSize) const override;
    void PopulateDrawList(DrawList& list, const UiDrawContext& context) override;

private:
    Rect FittedRect(const Rect& rect, const Sprite& sprite) const;

    std::shared_ptr<const Sprite> m_Sprite;
    std::shared_ptr<const Sprite> m_Override;
    Type m_Type = Type::Simple;
    bool m_PreserveAspect = false;
    bool m_FillCenter = true;
    FillMethod m_FillMethod = FillMethod::Radial360;
    float m_FillAmount = 1.0f;
    int m_FillOrigin = 2;
    bool m_FillClockwise = true;
    float m_PixelsPerUnitMultiplier = 1.0f;
    MeshData m_Mesh;
};

}  // namespace engine
