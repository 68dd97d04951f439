#pragma once

#include <memory>
#include <string>

#include "engine/render/Rect.h"
#include "engine/render/Texture.h"
#include "engine/scene/Vector2.h"

namespace engine {

/// A named region of a texture as the UI draws it. Plain data; shared as std::shared_ptr<const Sprite>.
struct Sprite {
    /// Pixels kept unscaled at each edge when drawn 9-sliced; all zero for a plain sprite.
    struct Border {
        float left = 0.0f;
        float bottom = 0.0f;
        float right = 0.0f;
        float top = 0.0f;
    };

    std::string name;
    std::shared_ptr<const Texture> texture;
    Rect rect;  // pixels in the texture, origin at its top-left (the texture's own row order)
    Vector2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100.0f;
    Border border;

    /// A sprite covering the whole texture.
    static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<const Texture> texture, std::string name = {});
    /// `rect` as texture coordinates 0..1 (origin top-left), as DrawList vertices take them.
    Rect UvRect() const;
    bool HasBorder() const {
        return border.left > 0 || border.bottom > 0 || border.right > 0 || border.top > 0;
    }
};

}  // namespace engine
