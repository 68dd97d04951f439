/*
 * Makes sprites that cover a whole texture and converts a sprite's pixel rectangle to texture
 * coordinates by dividing by the texture's size.
 */
#include "engine/render/Sprite.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::FromTexture(std::shared_ptr<const Texture> texture, std::string name) {
    auto sprite = std::make_shared<Sprite>();
    sprite->name = std::move(name);
    if (texture) {
        sprite->rect = {0.0f, 0.0f, static_cast<float>(texture->Width()),
                        static_cast<float>(texture->Height())};
    }
    sprite->texture = std::move(texture);
    return sprite;
}

Rect Sprite::UvRect() const {
    // With no texture there is no size to divide by, so the full range stands in.
    if (!texture) return {0.0f, 0.0f, 1.0f, 1.0f};
    auto w = static_cast<float>(texture->Width());
    auto h = static_cast<float>(texture->Height());
    return {rect.x / w, rect.y / h, rect.width / w, rect.height / h};
}

}  // namespace engine
