#pragma once

#include <memory>

#include "engine/render/Rect.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

namespace engine {

/// Shows a whole texture (or the part `uvRect` selects) stretched over its rectangle; for pictures
/// made at run time: downloads, render targets, the scratch cover. Without a texture it fills with its
/// colour. Main thread only.
class RawImage : public Graphic {
public:
    const std::shared_ptr<const Texture>& GetTexture() const { return m_Texture; }
    void SetTexture(std::shared_ptr<const Texture> texture) { m_Texture = std::move(texture); }
    /// Texture coordinates shown, 0..1 with x,y at the texture's top-left (default: all of it).
    Rect UvRect() const { return m_UvRect; }
    void SetUvRect(Rect uv) { m_UvRect = uv; }
    /// Sets the size to the texture's size in pixels (nothing without a texture).
    void SetNativeSize();

    void PopulateDrawList(DrawList& list, const UiDrawContext& context) override;

private:
    std::shared_ptr<const Texture> m_Texture;
    Rect m_UvRect{0.0f, 0.0f, 1.0f, 1.0f};
};

}  // namespace engine
