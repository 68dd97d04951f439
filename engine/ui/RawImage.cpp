/*
 * Draws one textured quad and can size the node to the part of the texture shown.
 */
#include "engine/ui/RawImage.h"

#include "engine/scene/GameObject.h"

namespace engine {

void RawImage::SetNativeSize() {
    if (!m_Texture) return;
    RectTransform& transform = Transform();
    // With both anchors equal the parent adds nothing, so sizeDelta is the whole size. A 200 pixel
    // wide texture with a uv width of 0.5 gives 100.
    transform.SetAnchorMax(transform.AnchorMin());
    transform.SetSizeDelta({static_cast<float>(m_Texture->Width()) * m_UvRect.width,
                            static_cast<float>(m_Texture->Height()) * m_UvRect.height});
}

void RawImage::PopulateDrawList(DrawList& list, const UiDrawContext& context) {
    context.AddQuad(list, m_Texture, context.rect, m_UvRect, Color());
}

}  // namespace engine
