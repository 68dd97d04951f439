/*
 * Mirrors engine textures as SDL textures, sending pixels again when a version has changed. Both
 * Get overloads find or create the entry by id, note who holds the texture, and leave the rest to
 * Upload. Collect closes the frame by dropping dead, borrowed and idle entries, so a returned
 * pointer should not be kept past it.
 */
#include "engine/render/sdl/SdlTextureCache.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/render/sdl/TextureUpload.h"

namespace engine::sdl {

SDL_Texture* SdlTextureCache::Get(const std::shared_ptr<const Texture>& texture) {
    if (!texture) return nullptr;
    Entry& entry = m_Entries[texture->Id()];
    if (entry.owner.expired()) entry.owner = texture;
    entry.borrowed = false;
    return Upload(entry, *texture);
}

SDL_Texture* SdlTextureCache::Get(const Texture& texture) {
    Entry& entry = m_Entries[texture.Id()];
    // A live owner from the shared_ptr overload wins, so drawing that texture by reference does
    // not make its entry temporary.
    if (entry.owner.expired()) entry.borrowed = true;
    return Upload(entry, texture);
}

SDL_Texture* SdlTextureCache::Upload(Entry& entry, const Texture& texture) {
    entry.lastFrame = m_Frame;
    // The version alone is not enough: after a failed creation it matches while the texture is
    // still null, and creation is tried again.
    if (entry.texture && entry.version == texture.Version()) return entry.texture.get();
    const int pitch = texture.Width() * static_cast<int>(sizeof(Rgba8));
    // One version behind with a known changed area: upload just that area.
    if (entry.texture && entry.version + 1 == texture.Version() && texture.LastChange()) {
        // With version 7 uploaded and 8 wanted, the area is sent; at 9 the change from 7 to 8
        // would be lost, so everything is. The pitch stays the full row width because the area's
        // rows lie inside the whole image.
        const TexelArea& area = *texture.LastChange();
        const SDL_Rect rect{area.x, area.y, area.width, area.height};
        UploadPixels(entry.texture.get(), m_Format, &rect, &texture.At(area.x, area.y), pitch, m_Scratch);
        m_Uploaded += static_cast<std::uint64_t>(area.width) * static_cast<std::uint64_t>(area.height) * 4;
        entry.version = texture.Version();
        return entry.texture.get();
    }
    if (!entry.texture) {
        entry.texture.reset(SDL_CreateTexture(m_Renderer, m_Format, SDL_TEXTUREACCESS_STATIC, texture.Width(),
                                              texture.Height()));
        if (!entry.texture) {
            // Remember the failure at this version so a broken texture does not log every frame.
            if (entry.version != texture.Version()) {
                Debug::LogError("cannot upload a " + std::to_string(texture.Width()) + "x" +
                                std::to_string(texture.Height()) + " texture: " + SDL_GetError());
            }
            entry.version = texture.Version();
            return nullptr;
        }
        SDL_SetTextureBlendMode(entry.texture.get(), SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(entry.texture.get(), SDL_ScaleModeLinear);
    }
    UploadPixels(entry.texture.get(), m_Format, nullptr, texture.Pixels().data(), pitch, m_Scratch);
    m_Uploaded += texture.Pixels().size_bytes();
    entry.version = texture.Version();
    return entry.texture.get();
}

void SdlTextureCache::Collect(std::uint64_t idleFrames) {
    for (auto it = m_Entries.begin(); it != m_Entries.end();) {
        const Entry& entry = it->second;
        bool gone = entry.borrowed || entry.owner.expired();
        // With 300 idle frames, an entry last drawn in frame 10 goes at the end of frame 310.
        bool idle = m_Frame - entry.lastFrame >= idleFrames;
        it = (gone || idle) ? m_Entries.erase(it) : std::next(it);
    }
    ++m_Frame;
}

}  // namespace engine::sdl
