/*
 * Builds the mesh for a sprite or plain colour and reports the sprite's natural size to layout.
 * Drawing and sizing both start from ActiveSprite, so an override changes the two together.
 * PopulateDrawList picks the texture area, optionally fits the rectangle to the sprite's aspect,
 * lets the ImageMesh builders fill m_Mesh and hands the result to the context. PixelsPerUnit is
 * the shared conversion from sprite pixels to UI units for native size, preferred size and sliced
 * borders.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

void Image::SetSprite(std::shared_ptr<const Sprite> sprite) {
    if (m_Sprite == sprite) return;
    m_Sprite = std::move(sprite);
    Transform().MarkChanged();  // the preferred size follows the sprite
}

void Image::SetOverrideSprite(std::shared_ptr<const Sprite> sprite) {
    if (m_Override == sprite) return;
    m_Override = std::move(sprite);
    // The override takes the sprite's place in GetLayoutSizes too, so the preferred size may
    // change.
    Transform().MarkChanged();
}

void Image::SetFillAmount(float amount) {
    m_FillAmount = std::clamp(amount, 0.0f, 1.0f);
}

void Image::SetPixelsPerUnitMultiplier(float multiplier) {
    // The lower limit keeps the multiplier above zero, because sliced borders are divided by it.
    m_PixelsPerUnitMultiplier = std::max(multiplier, 0.01f);
}

// A sprite with 200 pixels per unit on a canvas with reference 100 gives 2, so 64 sprite pixels
// cover 32 UI units. A missing canvas, a missing sprite or a non-positive sprite value falls back
// to 100.
float Image::PixelsPerUnit() const {
    const auto& sprite = ActiveSprite();
    float spritePixels = sprite && sprite->pixelsPerUnit > 0.0f ? sprite->pixelsPerUnit : 100.0f;
    auto* canvas = Owner().GetComponentInParent<Canvas>();
    float reference = canvas != nullptr ? canvas->ReferencePixelsPerUnit() : 100.0f;
    return spritePixels / reference;
}

void Image::SetNativeSize() {
    const auto& sprite = ActiveSprite();
    if (!sprite) return;
    float ppu = PixelsPerUnit();
    RectTransform& transform = Transform();
    // The anchors are brought together first, so that the size delta is the size itself and not an
    // addition to a stretched span.
    transform.SetAnchorMax(transform.AnchorMin());
    transform.SetSizeDelta({sprite->rect.width / ppu, sprite->rect.height / ppu});
}

LayoutSizes Image::GetLayoutSizes(int axis, Vector2) const {
    const auto& sprite = ActiveSprite();
    // Without a sprite the image prefers zero size; with one, the minimum is still 0, so layout
    // may shrink it.
    if (!sprite) return {0.0f, 0.0f, -1.0f};
    float size = axis == 0 ? sprite->rect.width : sprite->rect.height;
    return {0.0f, size / PixelsPerUnit(), -1.0f};
}

Rect Image::FittedRect(const Rect& rect, const Sprite& sprite) const {
    // Empty sizes have no usable ratio and would divide by zero below, so the rectangle is kept.
    if (sprite.rect.width <= 0.0f || sprite.rect.height <= 0.0f || rect.width <= 0.0f ||
        rect.height <= 0.0f) {
        return rect;
    }
    float spriteRatio = sprite.rect.width / sprite.rect.height;
    float rectRatio = rect.width / rect.height;
    Vector2 pivot = Transform().Pivot();
    Rect fitted = rect;
    // A sprite wider in proportion keeps the full width and loses height. A 200 x 100 sprite in a
    // 100 x 100 rectangle becomes 50 high, and a pivot y of 0.5 moves it up by 25.
    if (spriteRatio > rectRatio) {
        fitted.height = rect.width / spriteRatio;
        fitted.y += (rect.height - fitted.height) * pivot.y;
    } else {
        fitted.width = rect.height * spriteRatio;
        fitted.x += (rect.width - fitted.width) * pivot.x;
    }
    return fitted;
}

void Image::PopulateDrawList(DrawList& list, const UiDrawContext& context) {
    const auto& sprite = ActiveSprite();
    Rect uv = sprite ? sprite->UvRect() : Rect{0.0f, 0.0f, 1.0f, 1.0f};
    Rect rect = context.rect;
    if (sprite && m_PreserveAspect && m_Type != Type::Sliced) rect = FittedRect(rect, *sprite);
    engine::Color color = Color();
    // The mesh is a member so that its vectors keep their capacity between draws; it must be
    // emptied before each build.
    m_Mesh.Clear();
    switch (m_Type) {
        case Type::Simple:
            m_Mesh.AddQuad(rect, uv, color);
            break;
        case Type::Sliced: {
            if (!sprite || !sprite->HasBorder()) {
                m_Mesh.AddQuad(rect, uv, color);
                break;
            }
            float ppu = PixelsPerUnit() * m_PixelsPerUnitMultiplier;
            const Sprite::Border& b = sprite->border;
            // The same border is needed twice, in the order left, bottom, right, top: here in UI
            // units for the geometry, and below as a fraction of the sprite for the texture. A 20
            // pixel border on a 100 pixel sprite with ppu 2 is 10 units wide and 0.2 of the
            // texture area.
            const float border[4] = {b.left / ppu, b.bottom / ppu, b.right / ppu, b.top / ppu};
            float w = std::max(sprite->rect.width, 1.0f), h = std::max(sprite->rect.height, 1.0f);
            const float fraction[4] = {b.left / w, b.bottom / h, b.right / w, b.top / h};
            ImageMesh::Sliced(m_Mesh, rect, uv, border, fraction, m_FillCenter, color);
            break;
        }
        case Type::Filled:
            if (m_FillMethod == FillMethod::Radial360) {
                ImageMesh::FilledRadial(m_Mesh, rect, uv, m_FillOrigin, m_FillClockwise, m_FillAmount, color);
            } else {
                ImageMesh::FilledLinear(m_Mesh, rect, uv, m_FillMethod == FillMethod::Horizontal,
                                        m_FillOrigin, m_FillAmount, color);
            }
            break;
    }
    context.AddMesh(list, sprite ? sprite->texture : nullptr, m_Mesh.vertices, m_Mesh.indices);
}

}  // namespace engine
