/*
 * Mesh, texture and layout size all read overrideSprite(), so setting or clearing a replacement
 * changes the three together. The setters only store the sprite and report whether it differed.
 */
#include "client/ui/BaseImage.h"

#include "client/ui/SetPropertyUtilityExt.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"

namespace tindra {

bool BaseImage::SetSprite(std::shared_ptr<const engine::Sprite> value) {
    return SetPropertyUtilityExt::SetClass(m_Sprite, std::move(value));
}

bool BaseImage::SetOverrideSprite(std::shared_ptr<const engine::Sprite> value) {
    return SetPropertyUtilityExt::SetClass(m_OverrideSprite, std::move(value));
}

float BaseImage::PixelsPerUnit() const {
    const auto& shown = overrideSprite();
    float spritePixels = shown && shown->pixelsPerUnit > 0.0f ? shown->pixelsPerUnit : 100.0f;
    auto* canvas = Owner().GetComponentInParent<engine::Canvas>();
    float reference = canvas != nullptr ? canvas->ReferencePixelsPerUnit() : 100.0f;
    // A sprite of 200 pixels per unit on a canvas with reference 100 gives 2, so a picture 300
    // pixels wide prefers 150 layout units. A reference of zero or less is replaced by 100, which
    // keeps the division valid.
    return reference > 0.0f ? spritePixels / reference : spritePixels / 100.0f;
}

std::shared_ptr<const engine::Texture> BaseImage::MainTexture() const {
    const auto& shown = overrideSprite();
    return shown ? shown->texture : nullptr;
}

engine::LayoutSizes BaseImage::GetLayoutSizes(int axis, engine::Vector2) const {
    const auto& shown = overrideSprite();
    if (!shown) return {0.0f, 0.0f, -1.0f};
    float size = axis == 0 ? shown->rect.width : shown->rect.height;
    return {0.0f, size / PixelsPerUnit(), -1.0f};
}

void BaseImage::OnPopulateMesh(engine::MeshData& mesh, const engine::Rect& rect) {
    const auto& shown = overrideSprite();
    // Without a sprite the full 0 to 1 range is used and only the colour shows.
    mesh.AddQuad(rect, shown ? shown->UvRect() : engine::Rect{0.0f, 0.0f, 1.0f, 1.0f}, Color());
}

}  // namespace tindra
