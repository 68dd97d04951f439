#include "engine/render/sdl/SdlTintCache.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/render/sdl/PixelMath.h"
#include "engine/render/sdl/TextureUpload.h"

namespace engine::sdl {

SDL_Texture* SdlTintCache::Get(const Texture& texture, SDL_Color tint) {
    const std::uint32_t packed = PackTint(tint);
    Entry& entry = m_Entries[Key{texture.Id(), texture.Version(), packed}];
    entry.lastFrame = m_Frame;
    if (entry.texture) return entry.texture.get();

    auto source = texture.Pixels();
    m_Scratch.resize(source.size());
    for (std::size_t i = 0; i < source.size(); ++i) {
        m_Scratch[i] = MultiplyTint(source[i], tint);
    }
    entry.texture.reset(
        SDL_CreateTexture(m_Renderer, m_Format, SDL_TEXTUREACCESS_STATIC, texture.Width(), texture.Height()));
    if (!entry.texture) {
        Debug::LogError(std::string("cannot make a tinted texture: ") + SDL_GetError());
        return nullptr;
    }
    UploadPixels(entry.texture.get(), m_Format, nullptr, m_Scratch.data(),
                 texture.Width() * static_cast<int>(sizeof(Rgba8)), m_Converted);
    SDL_SetTextureBlendMode(entry.texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(entry.texture.get(), SDL_ScaleModeLinear);
    return entry.texture.get();
}

void SdlTintCache::Collect() {
    std::erase_if(m_Entries, [this](const auto& item) { return item.second.lastFrame != m_Frame; });
    ++m_Frame;
}

}  // namespace engine::sdl
