#pragma once

#include <memory>

#include "engine/render/Sprite.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/MeshGraphic.h"

namespace tindra {

/// A graphic that shows a picture and lets subclasses shape its mesh (CircleImage). Alone it draws the
/// picture stretched over its rectangle, sized for layouts like an image. Main thread only.
class BaseImage : public engine::MeshGraphic, public engine::ILayoutElement {
public:
    /// The picture; null draws the colour alone.
    const std::shared_ptr<const engine::Sprite>& sprite() const { return m_Sprite; }
    /// Returns whether it changed; the mesh is rebuilt each drawn frame, so a change shows on the next.
    bool SetSprite(std::shared_ptr<const engine::Sprite> value);
    /// The replacement when set, else the picture.
    const std::shared_ptr<const engine::Sprite>& overrideSprite() const {
        return m_OverrideSprite ? m_OverrideSprite : m_Sprite;
    }
    bool SetOverrideSprite(std::shared_ptr<const engine::Sprite> value);

    /// Picture pixels per layout unit: its pixels per unit (100 without one) over the canvas's reference.
    float PixelsPerUnit() const;

    /// The picture's texture; null (untextured, i.e. plain white) without a picture.
    std::shared_ptr<const engine::Texture> MainTexture() const override;
    /// Minimum 0, preferred the picture's size in layout units (0 without one), no flexible opinion.
    engine::LayoutSizes GetLayoutSizes(int axis, engine::Vector2 currentSize) const override;

protected:
    /// The quad over `rect` showing the whole drawn picture.
    void OnPopulateMesh(engine::MeshData& mesh, const engine::Rect& rect) override;

private:
    std::shared_ptr<const engine::Sprite> m_Sprite;
    std::shared_ptr<const engine::Sprite> m_OverrideSprite;
};

}  // namespace tindra
